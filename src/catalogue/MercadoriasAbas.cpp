/*
 * Adds three history pages to the goods register's page control, plus the goods' stock report. The
 * constructor builds each page's queries, grids and buttons, all owned by the register and sharing
 * its transaction. MercadoriaMudou, ItemMudou and PageControl1Change load only what the visible
 * page shows and close the rest, so a hidden page is read again once it is shown. mercadoriaAtual
 * and the items' ItemAtual give 0 when there is nothing to show, and each loader skips its query
 * then. Edits to the limits are posted when the grid loses focus and committed without closing the
 * dataset.
 */
#include "catalogue/MercadoriasAbas.h"
#include "shared/Dinheiro.h"
#include "catalogue/MercadoriasItens.h"
#include "catalogue/RelatoriosMercadorias.h"
#include "frames/FormCadastro.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Gives one row per invoice of the goods, reached through its items: branch, number, date and
// supplier, newest first. Rows with neither an invoice number nor a supplier are left out.
// Grouping also by codfor leaves a single supplier in each group, so max() just picks its names.
TSql SqlNotasEntrada(qint64 codmer) {
  return TSql{QStringLiteral("select moe.nfe_filial, moe.nfe_nr, moe.nfe_data, max(fo.nomfan) nomfan, max(fo.razsoc) razsoc"),
              QStringLiteral("from movest moe"),
              QStringLiteral("left join itens it on it.codite = moe.codite"),
              QStringLiteral("left join mercad me on me.codmer = it.codmer"),
              QStringLiteral("left join fornec fo on fo.codigo = moe.codfor"),
              QStringLiteral("where me.codmer = :CODMER"),
              QStringLiteral("and ((trim(moe.nfe_nr) <> '') or (coalesce(moe.codfor,0) > 0))"),
              QStringLiteral("group by moe.nfe_filial, moe.nfe_nr, moe.nfe_data, moe.codfor"),
              QStringLiteral("order by moe.nfe_data desc")}
      .Param("CODMER", codmer);
}

// Every branch, with the item's stock and limits (empty when none); the
// dataset's select, its text fixed, its value bound on each move.
TSql SqlEstMin(qint64 codite) {
  return TSql{QStringLiteral("select fi.codigo loja, coalesce(qt.estatu, 0) estatu, esm.estmin, esm.estmax"),
              QStringLiteral("from filiais fi"),
              QStringLiteral("left join estmin esm on esm.codite = :CODITE and esm.loja = fi.codigo"),
              QStringLiteral("left join qtest qt on qt.codite = :CODITE and qt.loja = fi.codigo"),
              QStringLiteral("order by fi.codigo")}
      .Param("CODITE", codite);
}

// Editing a branch's limits creates its row or updates it.
const char* const kSqlGravaEstMin =
    "update or insert into estmin (codite, loja, estmin, estmax)\n"
    "values (:CODITE, :LOJA, :ESTMIN, :ESTMAX)";

// Lists the goods' cost prices newest first, ordered by the sequence number rather than by the
// date.
TSql SqlHistoricoPrecoCusto(qint64 codmer) {
  return TSql{QStringLiteral("select hpc.data, hpc.digita, hpc.precus"), QStringLiteral("from hisprecus hpc"),
              QStringLiteral("left join mercad me on me.codmer = hpc.codmer"), QStringLiteral("where hpc.codmer = :CODMER"),
              QStringLiteral("order by hpc.nrseq desc")}
      .Param("CODMER", codmer);
}

// Money columns show two decimals and thousands grouping. Quantities show three decimals.
const QString kFormatoDinheiro = QStringLiteral("###,##0.00");
const QString kFormatoQuantidade = QStringLiteral("#,##0.000");

// The history grids: read-only, whole rows; the goal grid is typed in.
const TDBGridOptions kGradeHistorico{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                                     dgAlwaysShowSelection, dgCancelOnExit};

// `nome` must begin with the seven characters "IBQuery", since the data source is named from the
// rest of it: "IBQueryHisRec" gives "DataSourceHisRec". The data source is handed back through
// `fonte`.
TIBQuery* Consulta(TComponent* dono, const QString& nome, TIBTransaction* transacao, TDataSource*& fonte) {
  auto* q = new TIBQuery(dono);
  q->Name = nome;
  // Without the data module the query gets no database.
  if (DataModule1) q->SetDatabase(DataModule1->IBDatabase1);
  q->SetTransaction(transacao);
  fonte = CriaFonte(dono, QStringLiteral("DataSource") + nome.mid(7), q);  // IBQueryX -> DataSourceX
  return q;
}

// Called from AfterOpen handlers, when the named fields exist. FieldByName is given each name in
// the list.
void Formata(TDataSet* ds, std::initializer_list<const char*> campos, const QString& formato) {
  for (const char* c : campos) ds->FieldByName(QLatin1String(c))->DisplayFormat = formato;
}

// Runs a statement in a query that a grid shows.
void Recarrega(TIBQuery* q, const TSql& sql) {
  // The query is closed before its text changes. The parameters are bound only after the new text
  // is added, since that text defines which parameters exist.
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(sql.Texto());
  sql.Liga(q->Params());
  q->Open();
}

// Gives null when the data module is absent.
TIBDatabase* Banco() { return DataModule1 ? DataModule1->IBDatabase1 : nullptr; }

}  // namespace

// The three pages are added in this order after the register's own pages. Each page-building
// method creates the buttons whose handlers are wired below, so the build must come first. The
// stock button is made here but placed by the register.
TAbasMercadoria::TAbasMercadoria(TFormCadastro* cadastro, TPageControl* paginas, TItensMercadoria* itens)
    : TComponent(cadastro), cadastro_(cadastro), paginas_(paginas), itens_(itens) {
  TabNfsEntrada = CriaPagina(cadastro_, paginas_, {}, QStringLiteral("NFs Entrada"));
  TabEstMinimo = CriaPagina(cadastro_, paginas_, {}, QStringLiteral("Est. Mínimo"));
  TabPrecosCusto = CriaPagina(cadastro_, paginas_, {}, QStringLiteral("Preços de Custo"));
  montaNotas();
  montaEstMin();
  montaCustos();
  BitBtnConsultarEstoque = CriaBitBtn(cadastro_, QStringLiteral("BitBtnConsultarEstoque"), QStringLiteral("Consultar Estoque"));

  BitBtnConsultaNFs->OnClick = [this](TObject* s) { BitBtnConsultaNFsClick(s); };
  BitBtnImprimeCusMed->OnClick = [this](TObject* s) { BitBtnImprimeCusMedClick(s); };
  BitBtnConsultarEstoque->OnClick = [this](TObject* s) { BitBtnConsultarEstoqueClick(s); };
}

void TAbasMercadoria::montaNotas() {
  // The query runs only when the button is pressed, and the grid stays hidden until then.
  IBQueryHisRec = Consulta(cadastro_, QStringLiteral("IBQueryHisRec"), cadastro_->Transacao, DataSourceHisRec);
  DBGrid3 = CriaGradeDB(cadastro_, QStringLiteral("DBGrid3"), DataSourceHisRec,
                        {{"NFE_FILIAL", "Filial", 50}, {"NFE_NR", "Nr NF", 80}, {"NFE_DATA", "Data NF", 80},
                         {"NOMFAN", "Nome Fantasia", 160}, {"RAZSOC", "Razão Social Fornecedor", 220}},
                        kGradeHistorico);
  DBGrid3->SetVisible(false);
  BitBtnConsultaNFs = CriaBitBtn(cadastro_, QStringLiteral("BitBtnConsultaNFs"), QStringLiteral("Consultar Movimento"));
  auto* nfs = new QVBoxLayout(TabNfsEntrada);
  nfs->addLayout(LinhaDeBotoes({BitBtnConsultaNFs}));
  nfs->addWidget(DBGrid3, 1);
}

void TAbasMercadoria::montaEstMin() {
  TIBTransaction* transacao = cadastro_->Transacao;
  // The dataset's select text is set once, with the item code left as a parameter. carregaEstMin
  // binds the code again on each load.
  IBDataSetEstMin = new TIBDataSet(cadastro_);
  IBDataSetEstMin->Name = QStringLiteral("IBDataSetEstMin");
  if (DataModule1) IBDataSetEstMin->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetEstMin->SetTransaction(transacao);
  IBDataSetEstMin->SelectSQL()->Add(SqlEstMin(0).Texto());
  // Only a modify statement is given. Each edited row is written through "update or insert", so a
  // branch with no limits yet gets its row.
  IBDataSetEstMin->ModifySQL()->Add(QString::fromUtf8(kSqlGravaEstMin));
  // The rows are the branches themselves, so adding a row in the grid is refused.
  IBDataSetEstMin->BeforeInsert = [](TDataSet*) { Abort(); };
  IBDataSetEstMin->AfterOpen = [](TDataSet* ds) {
    Formata(ds, {"ESTATU", "ESTMIN", "ESTMAX"}, kFormatoQuantidade);
    // The branch and the current stock come from the select and cannot be typed in. Only the two
    // limits can.
    for (const char* c : {"LOJA", "ESTATU"}) ds->FieldByName(QLatin1String(c))->ReadOnly = true;
  };
  // Each posted edit is committed at once, and the dataset stays open on the same rows.
  IBDataSetEstMin->AfterPost = [transacao](TDataSet*) { transacao->CommitRetaining(); };
  DataSourceEstMin = CriaFonte(cadastro_, QStringLiteral("DataSourceEstMin"), IBDataSetEstMin);
  DBGrid4 = CriaGradeDB(cadastro_, QStringLiteral("DBGrid4"), DataSourceEstMin,
                        {{"LOJA", "Filial", 50}, {"ESTATU", "Est.Atual", 90}, {"ESTMIN", "Est.Mínimo", 90},
                         {"ESTMAX", "Est.Máximo", 90}},
                        kGradeEditavel);
  DBGrid4->SetReadOnly(false);
  // Columns 0 and 1 (branch, stock) are locked. Columns 2 and 3 (the limits) are painted white to
  // show they can be typed in.
  for (int i = 0; i < 2; ++i) DBGrid4->Columns()->Items(i)->ReadOnly = true;
  for (int i = 2; i < 4; ++i) DBGrid4->Columns()->Items(i)->SetColor(clWhite);
  DBGrid4->OnExit = [this](TObject* s) { DBGrid4Exit(s); };
  EditEstAtuTot = CriaEdit(cadastro_, QStringLiteral("EditEstAtuTot"), {.Largura = 14, .SomenteLeitura = true});
  auto* estmin = new QVBoxLayout(TabEstMinimo);
  estmin->addWidget(DBGrid4, 1);
  auto* total = new QHBoxLayout;
  total->addWidget(CriaLabel(cadastro_, QStringLiteral("LabelEstAtuTot"), QStringLiteral("Estoque Atual Total:")));
  total->addWidget(EditEstAtuTot);
  total->addStretch();
  estmin->addLayout(total);
}

void TAbasMercadoria::montaCustos() {
  // Both fields are bound to the register's own CUSMED and DATCUSMED, and they only show them.
  EditCusMed = cadastro_->Calc(QStringLiteral("EditCusMed"), QStringLiteral("CUSMED"), QStringLiteral("0.00"));
  EditCusMed->SetReadOnly(true);
  EditDatCusMed = cadastro_->Edit(QStringLiteral("EditDatCusMed"), QStringLiteral("DATCUSMED"), 10);
  EditDatCusMed->SetReadOnly(true);
  IBQueryHisPreCus = Consulta(cadastro_, QStringLiteral("IBQueryHisPreCus"), cadastro_->Transacao, DataSourceHisPreCus);
  IBQueryHisPreCus->AfterOpen = [](TDataSet* ds) { Formata(ds, {"PRECUS"}, kFormatoDinheiro); };
  DBGrid5 = CriaGradeDB(cadastro_, QStringLiteral("DBGrid5"), DataSourceHisPreCus,
                        {{"DATA", "Data", 80}, {"DIGITA", "Dig.", 60}, {"PRECUS", "Preço Custo", 90}}, kGradeHistorico);
  IBQueryHisCusMed = Consulta(cadastro_, QStringLiteral("IBQueryHisCusMed"), cadastro_->Transacao, DataSourceHisCusMed);
  IBQueryHisCusMed->AfterOpen = [](TDataSet* ds) {
    Formata(ds, {"PRECUSENT", "CUSMEDANT", "NOVCUSMED"}, kFormatoDinheiro);
  };
  DBGrid6 = CriaGradeDB(cadastro_, QStringLiteral("DBGrid6"), DataSourceHisCusMed,
                        {{"DATENT", "Dt.Entr.", 70}, {"DIGITA", "Dig.", 55}, {"PRECUSENT", "Cus.Entr.", 75},
                         {"QTDENT", "Qt. Entr.", 60}, {"CUSMEDANT", "CM Anterior", 75}, {"QTDANT", "Qt.Ant.", 60},
                         {"NOVCUSMED", "Novo CM", 75}, {"NOVQTD", "Nova Qt.", 60}},
                        kGradeHistorico);
  BitBtnImprimeCusMed = CriaBitBtn(cadastro_, QStringLiteral("BitBtnImprimeCusMed"), QStringLiteral("Imprimir"));
  auto* custos = new QVBoxLayout(TabPrecosCusto);
  LayoutCampos medio(cadastro_);
  medio.Linha(QStringLiteral("Custo Médio Atual:"), EditCusMed).Linha(QStringLiteral("Data do C.Médio:"), EditDatCusMed);
  custos->addLayout(medio.Layout());
  auto* grades = new QHBoxLayout;
  auto* precos = new QVBoxLayout;
  precos->addWidget(
      CriaLabel(cadastro_, QStringLiteral("LabelHisPreCus"), QStringLiteral("Preços de Custo:\nem ordem decrescente:")));
  // 80+60+90+40 = 270 pixels.
  DBGrid5->setMinimumWidth(80 + 60 + 90 + 40);  // its three columns, the indicator and the scroll bar: the price shows
  precos->addWidget(DBGrid5, 1);
  auto* medios = new QVBoxLayout;
  medios->addWidget(CriaLabel(cadastro_, QStringLiteral("LabelHisCusMed"),
                              QStringLiteral("Histórico do Custo Médio:\nem ordem decrescente:")));
  medios->addWidget(DBGrid6, 1);
  medios->addLayout(LinhaDeBotoes({BitBtnImprimeCusMed}));
  grades->addLayout(precos, 1);
  // The cost-price list gets one share of the width and the average-cost history three, so the
  // history gets three quarters.
  grades->addLayout(medios, 3);
  custos->addLayout(grades, 1);
}

// Gives 0 when the register's list is closed or empty. Every caller takes 0 to mean that there are
// no goods.
qint64 TAbasMercadoria::mercadoriaAtual() const {
  TDataSet* ds = cadastro_->IBDataSet1;
  if (!ds->Active() || ds->IsEmpty()) return 0;
  return ds->FieldByName(QStringLiteral("CODMER"))->AsInt64();
}

void TAbasMercadoria::MercadoriaMudou() {
  // Another goods' invoices are never left on show: the grid waits for the button.
  DBGrid3->SetVisible(false);
  IBQueryHisRec->Close();
  // The items are opened next, and their scroll loads the limits of the first.
  IBDataSetEstMin->Close();
  EditEstAtuTot->SetText(QString());
  // Only the costs page shows the histories at once. Elsewhere they are closed and read again by
  // PageControl1Change when that page is opened.
  if (paginas_->ActivePage() == TabPrecosCusto) {
    carregaHistoricos();
  } else {
    IBQueryHisPreCus->Close();
    IBQueryHisCusMed->Close();
  }
}

// On the invoice page the grid is hidden until the button is pressed. The limits page loads the
// current item. The costs page reloads both histories. Any other page closes the limits and clears
// the total.
void TAbasMercadoria::PageControl1Change(TObject*) {
  TTabSheet* aba = paginas_->ActivePage();
  if (aba == TabNfsEntrada) {
    DBGrid3->SetVisible(false);
  } else if (aba == TabEstMinimo) {
    ItemMudou();
  } else if (aba == TabPrecosCusto) {
    carregaHistoricos();
  } else {
    IBDataSetEstMin->Close();
    EditEstAtuTot->SetText(QString());
  }
}

// The grid is hidden and the query closed before anything else. If there are no goods or the query
// throws, nothing of the earlier goods stays on show.
void TAbasMercadoria::BitBtnConsultaNFsClick(TObject*) {
  DBGrid3->SetVisible(false);
  IBQueryHisRec->Close();
  const qint64 codmer = mercadoriaAtual();
  if (codmer == 0) return;
  Recarrega(IBQueryHisRec, SqlNotasEntrada(codmer));
  DBGrid3->SetVisible(true);
}

// When the limits page is hidden nothing loads. PageControl1Change loads it once the page is
// shown.
void TAbasMercadoria::ItemMudou() {
  if (paginas_->ActivePage() == TabEstMinimo) carregaEstMin();
}

// The limits are read for the current item, and 0 leaves the grid closed and the total empty. The
// stock of all branches is added up by walking the rows, and then First puts the cursor back on
// the first branch. For example, stocks 3, 0 and 2.5 give a total of 5.5, shown with three
// decimals. A total equal to a fresh Currency, the sum's starting value, leaves the box empty.
void TAbasMercadoria::carregaEstMin() {
  IBDataSetEstMin->Close();
  EditEstAtuTot->SetText(QString());
  const qint64 codite = itens_->ItemAtual();
  if (codite == 0) return;
  SqlEstMin(codite).Liga(IBDataSetEstMin->Params());
  IBDataSetEstMin->Open();
  Currency total;
  for (IBDataSetEstMin->First(); !IBDataSetEstMin->Eof(); IBDataSetEstMin->Next())
    total += IBDataSetEstMin->FieldByName(QStringLiteral("ESTATU"))->AsCurrency();
  IBDataSetEstMin->First();
  EditEstAtuTot->SetText(total == Currency() ? QString() : FormataQuantidade(kFormatoQuantidade, total).trimmed());
}

// Leaving the grid posts any edit or insert still open, and AfterPost then commits it.
void TAbasMercadoria::DBGrid4Exit(TObject*) {
  const TDataSetState s = IBDataSetEstMin->State();
  if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert) IBDataSetEstMin->Post();
}

// The grid is hidden while its query reloads and shown again even with no goods. In that case the
// closed query leaves the grid empty. The TSql entries are built up front for both histories, each
// bound to the same goods code.
void TAbasMercadoria::carregaHistoricos() {
  const qint64 codmer = mercadoriaAtual();
  struct {
    TDBGrid* grade;
    TIBQuery* consulta;
    TSql sql;
  } historicos[] = {{DBGrid5, IBQueryHisPreCus, SqlHistoricoPrecoCusto(codmer)},
                    {DBGrid6, IBQueryHisCusMed, TSql{SqlHistoricoCustoMedio()}.Param("CODMER", codmer)}};
  for (auto& h : historicos) {
    h.grade->SetVisible(false);
    h.consulta->Close();
    if (codmer != 0) Recarrega(h.consulta, h.sql);
    h.grade->SetVisible(true);
  }
}

// The report is built for the current goods only, and with no goods the button does nothing.
void TAbasMercadoria::BitBtnConsultarEstoqueClick(TObject*) {
  const qint64 codmer = mercadoriaAtual();
  if (codmer == 0) return;
  ExecutaRelatorio(BitBtnConsultarEstoque, QStringLiteral("ConsultaEstoque"), [&](TRelatorioHtml& r) {
    EscreveConsultaEstoque(r, ConsultaEstoque(Banco(), {codmer}));
  }, cadastro_);
}

void TAbasMercadoria::BitBtnImprimeCusMedClick(TObject*) {
  // It prints only when the history on screen is open and has rows. The report itself reads the
  // history again from the database for the current goods.
  if (!IBQueryHisCusMed->Active() || IBQueryHisCusMed->IsEmpty()) return;
  const qint64 codmer = mercadoriaAtual();
  if (codmer == 0) return;
  ExecutaRelatorio(BitBtnImprimeCusMed, QStringLiteral("HistoricoCustoMedio"), [&](TRelatorioHtml& r) {
    EscreveHistoricoCustoMedio(r, ConsultaHistoricoCustoMedio(Banco(), codmer));
  }, cadastro_);
}
