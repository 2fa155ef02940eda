/*
 * Reports stock differences for one branch between two stored snapshots, each a distinct date and
 * time in qtestesp. Searching opens the same snapshot list twice: the left grid chooses the start
 * of the count and the right grid its end. Filtro accepts the choice only when both lists are
 * open, non-empty and were searched for the branch now typed. It then takes each grid's current
 * row and the price kind. "Gerar Relatório" passes that filter to EscreveRelatorioDiferencas
 * through Executa with the form's work transaction. Leaving the list panel closes both lists, so a
 * new search is needed before generating.
 */
#include "stock/UnitDiferencaEstoque.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "stock/DiferencasEstoque.h"
#include "stock/FerramentasEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "frames/LayoutCampos.h"
#include <QGridLayout>

namespace {

// The snapshots stored for a branch: the lists' select, its text fixed.
TSql PosicoesGravadas(int filial) {
  // One row per date and time stored for the branch, without repeats, however many items each
  // snapshot holds.
  return TSql{QStringLiteral("select distinct data, hora from qtestesp"), QStringLiteral("where loja = :filial")}.Param(
      "filial", filial);
}

TIBQuery* ListaPosicoes(TComponent* dono, const QString& nome) {
  TIBQuery* q = CriaQueryTrab(dono);
  q->Name = nome;
  // Built for branch 0 only to give the query its text; the real branch is bound before each
  // opening.
  q->SQL()->SetText(PosicoesGravadas(0).Texto());
  return q;
}

// Whole-row selection that stays visible is what shows the user which snapshot each grid has
// chosen.
const TDBGridOptions kGradePosicoes{dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection};

}  // namespace

TFormDiferencaEstoque::TFormDiferencaEstoque(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormDiferencaEstoque"), QStringLiteral("Relatório de Diferenças de Estoque")) {
  EditFilial = CriaEdit(this, QStringLiteral("EditFilial"));
  // Keeps the edit to the digits a branch number may have.
  EditFilial->SetMaxLength(DigitosFilial);
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"), {});
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Pesquisar Posições de Estoque Gravadas"));
  Panel1 = CriaPainel(this, QStringLiteral("Panel1"));
  IBQueryPos1 = ListaPosicoes(this, QStringLiteral("IBQueryPos1"));
  IBQueryPos2 = ListaPosicoes(this, QStringLiteral("IBQueryPos2"));
  DataSourcePos1 = CriaFonte(this, {}, IBQueryPos1);
  DataSourcePos2 = CriaFonte(this, {}, IBQueryPos2);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSourcePos1,
                        {{"DATA", "Data", 80}, {"HORA", "Hora", 80}}, kGradePosicoes);
  DBGrid2 = CriaGradeDB(this, QStringLiteral("DBGrid2"), DataSourcePos2,
                        {{"DATA", "Data", 80}, {"HORA", "Hora", 80}}, kGradePosicoes);
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"));
  IBTransactionTrab = CriaTransacaoTrab(this);
  if (DataModule1) IBTransactionTrab->Params()->Add(QStringLiteral("lock_timeout=30"));

  LayoutCampos::Largura(EditFilial, 4);
  LayoutCampos::Largura(ComboBox1, 18);
  Campos()
      .Linha(QStringLiteral("Filial:"), EditFilial)
      .Nota(QStringLiteral("(Obrigatória)"))
      .Linha(QStringLiteral("Preço de Referência:"), ComboBox1)
      .Linha(QString(), BitBtn2);
  auto* listas = new QGridLayout(Panel1);
  listas->addWidget(CriaLabel(this, QStringLiteral("Label4"), QStringLiteral("Horário de Início do Balanço:")), 0, 0);
  listas->addWidget(CriaLabel(this, QStringLiteral("Label5"), QStringLiteral("Horário de Término do Balanço:")), 0, 1);
  listas->addWidget(DBGrid1, 1, 0);
  listas->addWidget(DBGrid2, 1, 1);
  listas->addWidget(BitBtn1, 2, 0, 1, 2, Qt::AlignCenter);
  Corpo()->addWidget(Panel1, 1);

  // A branch is checked as soon as the edit is left, before any search.
  EditFilial->OnExit = [this](TObject*) { ConfereFilialDigitada(EditFilial); };
  BitBtn2->OnClick = [this](TObject* Sender) { BitBtn2Click(Sender); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  // Closing the lists here makes Filtro refuse until the snapshots are searched again.
  Panel1->OnExit = [this](TObject* Sender) { Panel1Exit(Sender); };
}

void TFormDiferencaEstoque::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  TravaFilialDoUsuario(EditFilial);
  ComboBox1->Items()->Clear();
  ComboBox1->Items()->Add(QStringLiteral("Preço de Custo"));
  ComboBox1->Items()->Add(QStringLiteral("Preço de Venda"));
  // Cost price is the default; Filtro turns only index 1 into a sale price report.
  ComboBox1->SetItemIndex(0);
}

void TFormDiferencaEstoque::BitBtn2Click(TObject*) {
  // Closed first, so a refused branch leaves no list open from an earlier search.
  IBQueryPos1->Close();
  IBQueryPos2->Close();
  const auto filial = FilialManual(EditFilial->Text());
  if (!filial) {
    // An empty branch and one FilialManual refuses get different messages.
    Mensagem(EditFilial->Text().trimmed().isEmpty() ? QStringLiteral("Filial é Obrigatória!")
                                                    : MensagemFilialRecusada(EditFilial->Text()),
             48);
    EditFilial->SetFocus();
    return;
  }
  if (!FilialAcessivel(filial, EditFilial)) return;
  // Both queries run the same select for the same branch; each grid's own cursor then picks a
  // different snapshot.
  for (TIBQuery* q : {IBQueryPos1, IBQueryPos2}) {
    PosicoesGravadas(*filial).Liga(q->Params());
    q->Open();
  }
  // Remembered so Filtro can see whether the branch typed later is the one the lists belong to.
  filialListada_ = *filial;
  DBGrid1->SetFocus();
}

void TFormDiferencaEstoque::Panel1Exit(TObject*) {
  IBQueryPos1->Close();
  IBQueryPos2->Close();
}

bool TFormDiferencaEstoque::Filtro(TFiltroDiferencas& f) {
  // Empty is checked first so that case gets its own message before FilialManual is tried.
  if (EditFilial->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Filial é Obrigatória!"), 16);
    return false;
  }
  const auto filial = FilialManual(EditFilial->Text());
  if (!filial) {
    Mensagem(MensagemFilialRecusada(EditFilial->Text()), 48);
    return false;
  }
  if (!FilialAcessivel(filial, EditFilial)) return false;
  // The lists are of this branch only while they are open after a search.
  if (!IBQueryPos1->Active() || IBQueryPos1->IsEmpty() || !IBQueryPos2->Active() || IBQueryPos2->IsEmpty() ||
      filialListada_ != *filial) {
    Mensagem(QStringLiteral("Pesquise as posições gravadas da filial e escolha a de início e a de término do balanço!"), 48);
    return false;
  }
  f.Filial = *filial;
  // Start and end are the current rows of the left and right lists.
  f.Inicio = {IBQueryPos1->FieldByName(QStringLiteral("DATA"))->AsDate(), IBQueryPos1->FieldByName(QStringLiteral("HORA"))->AsTime()};
  f.Termino = {IBQueryPos2->FieldByName(QStringLiteral("DATA"))->AsDate(), IBQueryPos2->FieldByName(QStringLiteral("HORA"))->AsTime()};
  f.PrecoVenda = ComboBox1->ItemIndex() == 1;
  return true;
}

void TFormDiferencaEstoque::BitBtn1Click(TObject*) {
  TFiltroDiferencas f;
  if (!Filtro(f)) return;
  // The report is named "Inventario" and reads through Banco() with the work transaction.
  Executa(BitBtn1, QStringLiteral("Inventario"),
          [&](TRelatorioHtml& r) { EscreveRelatorioDiferencas(r, Banco(), IBTransactionTrab, f); });
}
