/*
 * Runs the sales promotions register over PROMOCOES. The constructor lists the columns, builds
 * three lookup queries for group, brand and collection, lays out the fields and adds an extra
 * button. FormCreate opens those lookups. The "Atualizar Preços" button saves any pending row,
 * commits, asks for confirmation and then runs the atualiza_promocoes procedure in a separate work
 * transaction.
 */
#include "catalogue/UnitPromocoes.h"
#include "catalogue/AtualizacaoMercad.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

// Unlike the goods register, no key generator is given for this table.
TFormPromocoes::TFormPromocoes(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = QStringLiteral("PROMOCOES"), .chave = QStringLiteral("CODIGO"), .ordem = QStringLiteral("codigo"),
                            .colunas = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("PERC_DESC"),
                                        QStringLiteral("PERC_DESC2"), QStringLiteral("GRUPO"), QStringLiteral("MARCA"),
                                        QStringLiteral("COLECAO"), QStringLiteral("DATINI"), QStringLiteral("DATFIM")}}) {
  Name = QStringLiteral("FormPromocoes");
  SetText(QString::fromUtf8("Promoções de Venda"));

  Coluna(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 60);
  Coluna(QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"), 260);
  Coluna(QStringLiteral("PERC_DESC"), QStringLiteral("% Desc.1"), 70);
  Coluna(QStringLiteral("PERC_DESC2"), QStringLiteral("% Desc.2"), 70);

  // These pointers are filled in by lista through its reference parameter and then handed to the
  // lookup combos.
  TDataSource *fonteGrupo = nullptr, *fonteMarca = nullptr, *fonteColecao = nullptr;
  IBQueryGrEst = lista(QStringLiteral("GrEst"), QStringLiteral("GREST"), fonteGrupo);
  IBQueryMarcas = lista(QStringLiteral("Marcas"), QStringLiteral("MARCAS"), fonteMarca);
  IBQueryColecoes = lista(QStringLiteral("Colecoes"), QStringLiteral("COLECOES"), fonteColecao);

  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditDescricao = Edit(QStringLiteral("EditDescricao"), QStringLiteral("DESCRICAO"), 40);
  JvDBCalcEdit3 = Calc(QStringLiteral("JvDBCalcEdit3"), QStringLiteral("PERC_DESC"), QStringLiteral("0.00"));
  JvDBCalcEdit1 = Calc(QStringLiteral("JvDBCalcEdit1"), QStringLiteral("PERC_DESC2"), QStringLiteral("0.00"));
  const QString codigo = QStringLiteral("CODIGO"), descri = QStringLiteral("DESCRI");
  EditGrupo = Edit(QStringLiteral("EditGrupo"), QStringLiteral("GRUPO"), 6);
  ComboGrupo = Lookup(QStringLiteral("ComboGrupo"), QStringLiteral("GRUPO"), fonteGrupo, codigo, descri);
  EditMarca = Edit(QStringLiteral("EditMarca"), QStringLiteral("MARCA"), 6);
  ComboMarca = Lookup(QStringLiteral("ComboMarca"), QStringLiteral("MARCA"), fonteMarca, codigo, descri);
  EditColecao = Edit(QStringLiteral("EditColecao"), QStringLiteral("COLECAO"), 6);
  ComboColecao = Lookup(QStringLiteral("ComboColecao"), QStringLiteral("COLECAO"), fonteColecao, codigo, descri);
  EditDatCus = Data(QStringLiteral("EditDatCus"), QStringLiteral("DATINI"));
  JvDBDateEdit1 = Data(QStringLiteral("JvDBDateEdit1"), QStringLiteral("DATFIM"));

  Campos()
      .Linha(QString::fromUtf8("Código:"), EditCodigo)
      .Linha(QString::fromUtf8("Descrição:"), EditDescricao)
      .Linha(QStringLiteral("% Desconto A Vista:"), JvDBCalcEdit3)
      .Linha(QStringLiteral("% Desconto A Prazo:"), JvDBCalcEdit1)
      .Linha(QStringLiteral("Grupo:"), {EditGrupo, ComboGrupo})
      .Linha(QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QString::fromUtf8("Coleção:"), {EditColecao, ComboColecao})
      .Linha(QString::fromUtf8("Período Validade:"),
             {EditDatCus, CriaLabel(this, QStringLiteral("LabelA"), QStringLiteral("a")), JvDBDateEdit1});
  BitBtn1 = BotaoExtra(QStringLiteral("BitBtn1"), QString::fromUtf8("Atualizar Preços"));
  IBTransactionTrab = CriaTransacaoTrab(this);
  PrimeiroCampo = EditCodigo;
  resize(640, 520);

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

// Each lookup query reads CODIGO and DESCRI from the named table, ordered by DESCRI, and gets a
// data source of its own. Without DataModule1 the query has no database, so FormCreate leaves it
// closed.
TIBQuery* TFormPromocoes::lista(const QString& nome, const QString& tabela, TDataSource*& fonte) {
  auto* q = new TIBQuery(this);
  q->Name = QStringLiteral("IBQuery") + nome;
  if (DataModule1) {
    q->SetDatabase(DataModule1->IBDatabase1);
    q->SetTransaction(DataModule1->IBTransaction1);
  }
  q->SQL()->SetText(QStringLiteral("select CODIGO, DESCRI from %1 order by DESCRI").arg(tabela));
  fonte = CriaFonte(this, QStringLiteral("DataSource") + nome, q);
  return q;
}

void TFormPromocoes::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  // Only the queries that were given a database are opened.
  for (TIBQuery* q : {IBQueryGrEst, IBQueryMarcas, IBQueryColecoes})
    if (q->Database()) q->Open();
}

// The promotion being typed is saved first, so the procedure (in its own
// transaction) sees the promotions as shown.
void TFormPromocoes::BitBtn1Click(TObject*) {
  // A row being typed or inserted is posted first. It is then committed by the line below, with
  // the transaction kept open.
  if (IBDataSet1->State() == TDataSetState::dsEdit || IBDataSet1->State() == TDataSetState::dsInsert) IBDataSet1->Post();
  Transacao->CommitRetaining();
  if (Mensagem(QString::fromUtf8("É aconselhável que não haja outros usuários alterando o cadastro de mercadorias neste momento. "
                                 "Confirma a execução agora?"),
               36) != 6)
    return;
  // The procedure is committed only if it ran without throwing. When ExecutaBotao reports failure,
  // the success message is skipped.
  if (!ExecutaBotao(nullptr, [this] {
        TTransacao t(IBTransactionTrab);
        TConsulta(IBTransactionTrab->DefaultDatabase(), QStringLiteral("execute procedure atualiza_promocoes;"),
                  IBTransactionTrab)
            .Executa();
        t.Commit();
      }))
    return;
  // 64 is MB_ICONINFORMATION.
  Mensagem(QString::fromUtf8("Processo Concluído OK!"), 64);
}
