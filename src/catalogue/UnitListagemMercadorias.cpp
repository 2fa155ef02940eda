#include "catalogue/UnitListagemMercadorias.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const char* const kConsulta =
    "select it.codbar, me.descri, me.refer, it.tam, it.comple,\n"
    "  me.grupo, gr.descri gr_descri, gr.setor, se.descri se_descri,\n"
    "  me.colecao, co.descri co_descri, me.marca, ma.descri ma_descri,\n"
    "  se.depto, de.descri de_descri, me.precus, me.preven\n"
    "from itens it\n"
    "left join mercad me on me.codmer = it.codmer\n"
    "left join grest gr on me.grupo = gr.codigo\n"
    "left join setest se on gr.setor = se.codigo\n"
    "left join marcas ma on me.marca = ma.codigo\n"
    "left join colecoes co on co.codigo = me.colecao\n"
    "left join depest de on de.codigo = se.depto\n"
    "where it.codbar > 0\n";

bool EmUso(const QString& texto) { return !texto.trimmed().isEmpty(); }

QString Classificacao(const TField* codigo, const TField* descricao) {
  return codigo->AsString() + QLatin1Char('-') + descricao->AsString();
}

DefinicaoPar Tabela(const char* tabela) {
  return {.tabela = QLatin1String(tabela), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")};
}

TEdit* EditTexto(TComponent* dono, const QString& nome, int caracteres) {
  auto* e = new TEdit(dono);
  e->Name = nome;
  e->SetCharCase(ecUpperCase);
  LayoutCampos::Largura(e, caracteres);
  return e;
}

const QString kPreco = QStringLiteral("###,###,##0.00");

// The price as FormataValor lays it out, from the exact value.
QString Preco(Currency c) { return FormatCurr(kPreco, c).rightJustified(kPreco.size(), QLatin1Char(' ')); }

}  // namespace

std::vector<TLinhaListagemMercadorias> ConsultaListagemMercadorias(TIBDatabase* banco,
                                                                    const TFiltroListagemMercadorias& filtro) {
  QString sql = QString::fromUtf8(kConsulta);
  QVariantMap p;
  // Codes parsed and texts checked before the statement runs.
  const struct {
    const QString& codigo;
    const char* condicao;
    const char* parametro;
    const char* rotulo;
  } codigos[] = {{filtro.Departamento, "and se.depto = :DEPTO\n", "DEPTO", "Departamento"},
                 {filtro.Setor, "and gr.setor = :SETOR\n", "SETOR", "Setor"},
                 {filtro.Grupo, "and me.grupo = :GRUPO\n", "GRUPO", "Grupo"},
                 {filtro.Colecao, "and me.colecao = :COLECAO\n", "COLECAO", "Coleção"},
                 {filtro.Marca, "and me.marca = :MARCA\n", "MARCA", "Marca"}};
  for (const auto& c : codigos) {
    const std::optional<int> codigo = CodigoDoFiltro(c.codigo, QString::fromUtf8(c.rotulo));
    if (!codigo) continue;
    sql += QLatin1String(c.condicao);
    p.insert(QLatin1String(c.parametro), *codigo);
  }
  // Checked only: a trailing blank stays part of the text searched.
  TextoDoFiltro(filtro.Descricao, QString::fromUtf8("Descrição"));
  if (EmUso(filtro.Descricao)) {
    sql += QStringLiteral("and upper(me.descri) like upper(cast(:DESCRI as varchar(100))) escape '\\'\n");
    p.insert(QStringLiteral("DESCRI"), PadraoContem(filtro.Descricao));
  }
  TextoDoFiltro(filtro.Referencia, QString::fromUtf8("Referência"));
  TextoDoFiltro(filtro.Referencia2, QString::fromUtf8("Referência"));
  if (EmUso(filtro.Referencia2)) {
    sql += QStringLiteral("and upper(me.refer) between upper(:REFER) and upper(:REFER2)\n");
    p.insert(QStringLiteral("REFER"), filtro.Referencia);
    p.insert(QStringLiteral("REFER2"), filtro.Referencia2);
  } else if (EmUso(filtro.Referencia)) {
    sql += QStringLiteral("and upper(me.refer) = upper(:REFER)\n");
    p.insert(QStringLiteral("REFER"), filtro.Referencia);
  }
  if (EmUso(filtro.CodBarras)) {
    bool numero = false;
    const qlonglong codbar = filtro.CodBarras.trimmed().toLongLong(&numero);
    if (!numero || codbar < 0)
      throw EFiltroInvalido(QString::fromUtf8("Código de Barras inválido(a): ") + filtro.CodBarras.trimmed());
    sql += QStringLiteral("and it.codbar = :CODBAR\n");
    p.insert(QStringLiteral("CODBAR"), codbar);
  }
  sql += QStringLiteral("order by it.codbar");

  std::vector<TLinhaListagemMercadorias> linhas;
  auto q = AbreConsulta(banco, sql, p);
  // Looked up once: a whole department can run to hundreds of thousands of rows.
  const auto campo = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome)); };
  const TField* codBarras = campo("CODBAR");
  const TField* descricao = campo("DESCRI");
  const TField* complemento = campo("COMPLE");
  const TField* tamanho = campo("TAM");
  const TField* referencia = campo("REFER");
  const TField* grupo = campo("GRUPO");
  const TField* grupoDescricao = campo("GR_DESCRI");
  const TField* setor = campo("SETOR");
  const TField* setorDescricao = campo("SE_DESCRI");
  const TField* departamento = campo("DEPTO");
  const TField* departamentoDescricao = campo("DE_DESCRI");
  const TField* marca = campo("MARCA");
  const TField* marcaDescricao = campo("MA_DESCRI");
  const TField* colecao = campo("COLECAO");
  const TField* colecaoDescricao = campo("CO_DESCRI");
  const TField* precoCusto = campo("PRECUS");
  const TField* precoVenda = campo("PREVEN");
  for (; !q->Eof(); q->Next()) {
    TLinhaListagemMercadorias l;
    l.CodBarras = codBarras->AsString();
    l.Descricao = descricao->AsString();
    l.Complemento = complemento->AsString();
    l.Tamanho = tamanho->AsString();
    l.Referencia = referencia->AsString();
    l.Grupo = Classificacao(grupo, grupoDescricao);
    l.Setor = Classificacao(setor, setorDescricao);
    l.Departamento = Classificacao(departamento, departamentoDescricao);
    l.Marca = Classificacao(marca, marcaDescricao);
    l.Colecao = Classificacao(colecao, colecaoDescricao);
    l.PrecoCusto = precoCusto->AsCurrency();
    l.PrecoVenda = precoVenda->AsCurrency();
    linhas.push_back(std::move(l));
  }
  return linhas;
}

TFormListagemMercadorias::TFormListagemMercadorias(TComponent* Owner, TIBDatabase* banco) : TFormBase(Owner) {
  Name = QStringLiteral("FormListagemMercadorias");
  SetText(QStringLiteral("Listagem de Mercadorias"));
  KeyPreview = true;

  const ParPesquisa dep = CriaParPesquisa(this, QStringLiteral("DepEst"), Tabela("DEPEST"));
  const ParPesquisa set = CriaParPesquisa(this, QStringLiteral("SetEst"), Tabela("SETEST"));
  const ParPesquisa gr = CriaParPesquisa(this, QStringLiteral("GrEst"), Tabela("GREST"));
  const ParPesquisa marca = CriaParPesquisa(this, QStringLiteral("Marca"), Tabela("MARCAS"));
  const ParPesquisa colecao = CriaParPesquisa(this, QStringLiteral("Colecao"), Tabela("COLECOES"));
  EditDepEstPesq = dep.Edit;
  ComboDepEstPesq = dep.Combo;
  EditSetEstPesq = set.Edit;
  ComboSetEstPesq = set.Combo;
  EditGrEstPesq = gr.Edit;
  ComboGrEstPesq = gr.Combo;
  EditMarcaPesq = marca.Edit;
  ComboMarcaPesq = marca.Combo;
  EditColecaoPesq = colecao.Edit;
  ComboColecaoPesq = colecao.Combo;
  EditDescriPesq = EditTexto(this, QStringLiteral("EditDescriPesq"), 40);
  EditDescriPesq->SetMaxLength(40);
  EditReferPesq = EditTexto(this, QStringLiteral("EditReferPesq"), 20);
  EditRefer2Pesq = EditTexto(this, QStringLiteral("EditRefer2Pesq"), 20);
  EditCodBarPesq = EditTexto(this, QStringLiteral("EditCodBarPesq"), 15);
  EditReferPesq->SetMaxLength(20);
  EditRefer2Pesq->SetMaxLength(20);
  EditCodBarPesq->SetMaxLength(14);
  EditCodBarPesq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCodBarPesq));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Consultar Estoque"));

  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Departamento:"), {EditDepEstPesq, ComboDepEstPesq})
      .Linha(QStringLiteral("Setor:"), {EditSetEstPesq, ComboSetEstPesq})
      .Linha(QStringLiteral("Grupo:"), {EditGrEstPesq, ComboGrEstPesq})
      .Linha(QStringLiteral("Marca:"), {EditMarcaPesq, ComboMarcaPesq})
      .Linha(QString::fromUtf8("Coleção:"), {EditColecaoPesq, ComboColecaoPesq})
      .Linha(QString::fromUtf8("Descrição:"), EditDescriPesq)
      .Linha(QString::fromUtf8("Referência:"), {EditReferPesq, CriaLabel(this, QStringLiteral("LabelA"), QStringLiteral("a")), EditRefer2Pesq})
      .Linha(QString::fromUtf8("Cód.Barras:"), EditCodBarPesq);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(campos.Layout());
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  banco_ = (!banco && DataModule1) ? DataModule1->IBDatabase1 : banco;

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  EditCodBarPesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
}

void TFormListagemMercadorias::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditReferPesq->SetText(QString());
  EditRefer2Pesq->SetText(QString());
}

void TFormListagemMercadorias::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormListagemMercadorias::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFormListagemMercadorias::EditCodBarPesqExit(TObject*) {
  EditCodBarPesq->SetText(NormalizaCodigoBarras(EditCodBarPesq->Text()));
}

TFiltroListagemMercadorias TFormListagemMercadorias::Filtro() const {
  return {EditDepEstPesq->Text(), EditSetEstPesq->Text(),  EditGrEstPesq->Text(), EditMarcaPesq->Text(),
          EditColecaoPesq->Text(), EditDescriPesq->Text(), EditReferPesq->Text(), EditRefer2Pesq->Text(),
          EditCodBarPesq->Text()};
}

void TFormListagemMercadorias::BitBtn1Click(TObject*) {
  const TFiltroListagemMercadorias filtro = Filtro();
  // The NCM listing writes the same file; each run removes the older page
  // before writing, so neither report can open the other's.
  ExecutaRelatorio(BitBtn1, QStringLiteral("ListagemMercadorias"), [&](TRelatorioHtml& r) {
    r.Inicio();
    r.AbreCabecalho(QStringLiteral("width=100% class=p2c"));
    r.Titulo(QStringLiteral("Listagem de Mercadorias"));
    r.FechaTabela();
    const QString p3 = QStringLiteral("p3");
    const TTabela tabela{QStringLiteral("width=100% class=p11a"),
                         {{QString::fromUtf8("Cód.Barras"), {}}, {QString::fromUtf8("Descrição da Mercadoria"), {}},
                          {QStringLiteral("Complemento"), {}}, {QStringLiteral("Tam"), {}},
                          {QString::fromUtf8("Referência"), {}}, {QStringLiteral("Grupo"), {}},
                          {QStringLiteral("Setor"), {}}, {QStringLiteral("Depto"), {}}, {QStringLiteral("Marca"), {}},
                          {QString::fromUtf8("Coleção"), {}}, {QStringLiteral("Pr.Custo"), p3},
                          {QStringLiteral("Pr.Venda"), p3}}};
    r.AbreTabela(tabela);
    for (const TLinhaListagemMercadorias& l : ConsultaListagemMercadorias(banco_, filtro))
      r.Linha({l.CodBarras, l.Descricao, l.Complemento, l.Tamanho, l.Referencia, l.Grupo, l.Setor, l.Departamento,
               l.Marca, l.Colecao, Preco(l.PrecoCusto), Preco(l.PrecoVenda)});
    r.FechaTabela();
    r.Fim();
  }, this);
}
