// The goods register's related-record tabs ("NFs Entrada", "Est. Mínimo",
// "Preços de Custo"), its stock and cost reports and its single price tags.
#include "catalogue/RelatoriosMercadorias.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "shared/ServicoEtiquetas.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "shared/Consulta.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const char* const kSqlNotasEntrada =
    "select moe.nfe_filial, moe.nfe_nr, moe.nfe_data, max(fo.nomfan) nomfan, max(fo.razsoc) razsoc\n"
    "from movest moe\n"
    "left join itens it on it.codite = moe.codite\n"
    "left join mercad me on me.codmer = it.codmer\n"
    "left join fornec fo on fo.codigo = moe.codfor\n"
    "where me.codmer = :CODMER\n"
    "and ((trim(moe.nfe_nr) <> '') or (coalesce(moe.codfor,0) > 0))\n"
    "group by moe.nfe_filial, moe.nfe_nr, moe.nfe_data, moe.codfor\n"
    "order by moe.nfe_data desc\n";

// Every branch, with the item's stock and limits (empty when none).
const char* const kSqlEstMin =
    "select fi.codigo loja, coalesce(qt.estatu, 0) estatu, esm.estmin, esm.estmax\n"
    "from filiais fi\n"
    "left join estmin esm on esm.codite = :CODITE and esm.loja = fi.codigo\n"
    "left join qtest qt on qt.codite = :CODITE and qt.loja = fi.codigo\n"
    "order by fi.codigo\n";

// Editing a branch's limits creates its row or updates it.
const char* const kSqlGravaEstMin =
    "update or insert into estmin (codite, loja, estmin, estmax)\n"
    "values (:CODITE, :LOJA, :ESTMIN, :ESTMAX)";

const char* const kSqlHistoricoPrecoCusto =
    "select hpc.data, hpc.digita, hpc.precus\n"
    "from hisprecus hpc\n"
    "left join mercad me on me.codmer = hpc.codmer\n"
    "where hpc.codmer = :CODMER\n"
    "order by hpc.nrseq desc\n";

const QString kFormatoDinheiro = QStringLiteral("###,##0.00");
const QString kFormatoQuantidade = QStringLiteral("#,##0.000");

// The history grids: read-only, whole rows; the goal grid is typed in.
const TDBGridOptions kGradeHistorico{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                                     dgAlwaysShowSelection, dgCancelOnExit};
const TDBGridOptions kGradeEditavel{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines,
                                    dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};

TIBQuery* Consulta(TComponent* dono, const QString& nome, TIBTransaction* transacao, TDataSource*& fonte) {
  auto* q = new TIBQuery(dono);
  q->Name = nome;
  if (DataModule1) q->SetDatabase(DataModule1->IBDatabase1);
  q->SetTransaction(transacao);
  fonte = new TDataSource(dono);
  fonte->Name = QStringLiteral("DataSource") + nome.mid(7);  // IBQueryX -> DataSourceX
  fonte->SetDataSet(q);
  return q;
}

void Formata(TDataSet* ds, std::initializer_list<const char*> campos, const QString& formato) {
  for (const char* c : campos) ds->FieldByName(QLatin1String(c))->DisplayFormat = formato;
}

// Runs a statement of one parameter in a query that a grid shows.
void Recarrega(TIBQuery* q, const QString& sql, const QString& parametro, const QVariant& valor) {
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(sql);
  q->ParamByName(parametro)->SetValue(valor);
  q->Open();
}

TIBDatabase* Banco() { return DataModule1 ? DataModule1->IBDatabase1 : nullptr; }

// The key of the current row of a dataset; 0 when there is none.
qint64 Chave(TDataSet* ds, const char* campo) {
  if (!ds->Active() || ds->IsEmpty()) return 0;
  return ds->FieldByName(QLatin1String(campo))->AsInt64();
}

}  // namespace

void TFormMercadorias::montaAbas() {
  // "NFs Entrada"
  IBQueryHisRec = Consulta(this, QStringLiteral("IBQueryHisRec"), Transacao, DataSourceHisRec);
  DBGrid3 = CriaGradeDB(this, QStringLiteral("DBGrid3"), DataSourceHisRec,
                  {{"NFE_FILIAL", "Filial", 50}, {"NFE_NR", "Nr NF", 80}, {"NFE_DATA", "Data NF", 80},
                   {"NOMFAN", "Nome Fantasia", 160}, {"RAZSOC", "Razão Social Fornecedor", 220}}, kGradeHistorico);
  DBGrid3->SetVisible(false);
  BitBtnConsultaNFs = CriaBitBtn(this, QStringLiteral("BitBtnConsultaNFs"), QStringLiteral("Consultar Movimento"));
  auto* nfs = new QVBoxLayout(TabNfsEntrada);
  nfs->addLayout(LinhaDeBotoes({BitBtnConsultaNFs}));
  nfs->addWidget(DBGrid3, 1);

  // "Est. Mínimo"
  IBDataSetEstMin = new TIBDataSet(this);
  IBDataSetEstMin->Name = QStringLiteral("IBDataSetEstMin");
  if (DataModule1) IBDataSetEstMin->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetEstMin->SetTransaction(Transacao);
  IBDataSetEstMin->SelectSQL()->Add(QString::fromUtf8(kSqlEstMin));
  IBDataSetEstMin->ModifySQL()->Add(QString::fromUtf8(kSqlGravaEstMin));
  IBDataSetEstMin->BeforeInsert = [](TDataSet*) { Abort(); };
  IBDataSetEstMin->AfterOpen = [](TDataSet* ds) {
    Formata(ds, {"ESTATU", "ESTMIN", "ESTMAX"}, kFormatoQuantidade);
    for (const char* c : {"LOJA", "ESTATU"}) ds->FieldByName(QLatin1String(c))->ReadOnly = true;
  };
  IBDataSetEstMin->AfterPost = [this](TDataSet*) { Transacao->CommitRetaining(); };
  DataSourceEstMin = new TDataSource(this);
  DataSourceEstMin->Name = QStringLiteral("DataSourceEstMin");
  DataSourceEstMin->SetDataSet(IBDataSetEstMin);
  DBGrid4 = CriaGradeDB(this, QStringLiteral("DBGrid4"), DataSourceEstMin,
                  {{"LOJA", "Filial", 50}, {"ESTATU", "Est.Atual", 90}, {"ESTMIN", "Est.Mínimo", 90},
                   {"ESTMAX", "Est.Máximo", 90}},
                  kGradeEditavel);
  DBGrid4->SetReadOnly(false);
  for (int i = 0; i < 2; ++i) DBGrid4->Columns()->Items(i)->ReadOnly = true;
  for (int i = 2; i < 4; ++i) DBGrid4->Columns()->Items(i)->SetColor(clWhite);
  DBGrid4->OnExit = [this](TObject* s) { DBGrid4Exit(s); };
  EditEstAtuTot = CriaEdit(this, QStringLiteral("EditEstAtuTot"), {.Largura = 14, .SomenteLeitura = true});
  auto* estmin = new QVBoxLayout(TabEstMinimo);
  estmin->addWidget(DBGrid4, 1);
  auto* total = new QHBoxLayout;
  total->addWidget(CriaLabel(this, QStringLiteral("LabelEstAtuTot"), QStringLiteral("Estoque Atual Total:")));
  total->addWidget(EditEstAtuTot);
  total->addStretch();
  estmin->addLayout(total);

  // "Preços de Custo"
  EditCusMed = Calc(QStringLiteral("EditCusMed"), QStringLiteral("CUSMED"), QStringLiteral("0.00"));
  EditCusMed->SetReadOnly(true);
  EditDatCusMed = Edit(QStringLiteral("EditDatCusMed"), QStringLiteral("DATCUSMED"), 10);
  EditDatCusMed->SetReadOnly(true);
  IBQueryHisPreCus = Consulta(this, QStringLiteral("IBQueryHisPreCus"), Transacao, DataSourceHisPreCus);
  IBQueryHisPreCus->AfterOpen = [](TDataSet* ds) { Formata(ds, {"PRECUS"}, kFormatoDinheiro); };
  DBGrid5 = CriaGradeDB(this, QStringLiteral("DBGrid5"), DataSourceHisPreCus,
                  {{"DATA", "Data", 80}, {"DIGITA", "Dig.", 60}, {"PRECUS", "Preço Custo", 90}}, kGradeHistorico);
  IBQueryHisCusMed = Consulta(this, QStringLiteral("IBQueryHisCusMed"), Transacao, DataSourceHisCusMed);
  IBQueryHisCusMed->AfterOpen = [](TDataSet* ds) {
    Formata(ds, {"PRECUSENT", "CUSMEDANT", "NOVCUSMED"}, kFormatoDinheiro);
  };
  DBGrid6 = CriaGradeDB(this, QStringLiteral("DBGrid6"), DataSourceHisCusMed,
                  {{"DATENT", "Dt.Entr.", 70}, {"DIGITA", "Dig.", 55}, {"PRECUSENT", "Cus.Entr.", 75},
                   {"QTDENT", "Qt. Entr.", 60}, {"CUSMEDANT", "CM Anterior", 75}, {"QTDANT", "Qt.Ant.", 60},
                   {"NOVCUSMED", "Novo CM", 75}, {"NOVQTD", "Nova Qt.", 60}}, kGradeHistorico);
  BitBtnImprimeCusMed = CriaBitBtn(this, QStringLiteral("BitBtnImprimeCusMed"), QStringLiteral("Imprimir"));
  auto* custos = new QVBoxLayout(TabPrecosCusto);
  LayoutCampos medio(this);
  medio.Linha(QStringLiteral("Custo Médio Atual:"), EditCusMed).Linha(QStringLiteral("Data do C.Médio:"), EditDatCusMed);
  custos->addLayout(medio.Layout());
  auto* grades = new QHBoxLayout;
  auto* precos = new QVBoxLayout;
  precos->addWidget(CriaLabel(this, QStringLiteral("LabelHisPreCus"), QStringLiteral("Preços de Custo:\nem ordem decrescente:")));
  DBGrid5->setMinimumWidth(80 + 60 + 90 + 40);  // its three columns, the indicator and the scroll bar: the price shows
  precos->addWidget(DBGrid5, 1);
  auto* medios = new QVBoxLayout;
  medios->addWidget(
      CriaLabel(this, QStringLiteral("LabelHisCusMed"), QStringLiteral("Histórico do Custo Médio:\nem ordem decrescente:")));
  medios->addWidget(DBGrid6, 1);
  medios->addLayout(LinhaDeBotoes({BitBtnImprimeCusMed}));
  grades->addLayout(precos, 1);
  grades->addLayout(medios, 3);
  custos->addLayout(grades, 1);

  // Goods and item buttons.
  BitBtnConsultarEstoque = BotaoExtra(QStringLiteral("BitBtnConsultarEstoque"), QStringLiteral("Consultar Estoque"));
  BitBtnEtiqAvulsa = CriaBitBtn(this, QStringLiteral("BitBtnEtiqAvulsa"), QStringLiteral("Imprimir Etiquetas Avulsas"));
  EditEtiquetas = CriaEdit(this, QStringLiteral("EditEtiquetas"));
  EditEtiquetas->SetText(QStringLiteral("1"));
  LayoutCampos::Largura(EditEtiquetas, 5);
  BitBtnConsultarMovtoEstoque =
      CriaBitBtn(this, QStringLiteral("BitBtnConsultarMovtoEstoque"), QStringLiteral("Consultar Movimento Estoque"));
  if (auto* item = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("GroupBoxItem")))) {
    if (auto* coluna = qobject_cast<QVBoxLayout*>(item->layout())) {
      auto* etiquetas = new QHBoxLayout;
      etiquetas->addWidget(BitBtnEtiqAvulsa);
      etiquetas->addWidget(CriaLabel(this, QStringLiteral("LabelEtiquetas"), QStringLiteral("Qtde Etiquetas:")));
      etiquetas->addWidget(EditEtiquetas);
      etiquetas->addStretch();
      etiquetas->addWidget(BitBtnConsultarMovtoEstoque);
      coluna->addLayout(etiquetas);
      // One more row in the item box: its navigator keeps its height, the grids give way.
      DBNavigator2->setMinimumHeight(DBNavigator2->sizeHint().height());
    }
  }

  PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
  IBDataSetItens->AfterScroll = [this](TDataSet* ds) { IBDataSetItensAfterScroll(ds); };
  BitBtnConsultaNFs->OnClick = [this](TObject* s) { BitBtnConsultaNFsClick(s); };
  BitBtnImprimeCusMed->OnClick = [this](TObject* s) { BitBtnImprimeCusMedClick(s); };
  BitBtnConsultarEstoque->OnClick = [this](TObject* s) { BitBtnConsultarEstoqueClick(s); };
  BitBtnConsultarMovtoEstoque->OnClick = [this](TObject* s) { BitBtnConsultarMovtoEstoqueClick(s); };
  BitBtnEtiqAvulsa->OnClick = [this](TObject* s) { BitBtnEtiqAvulsaClick(s); };
}

// ---------------------------------------------------------------------------
// Tabs

void TFormMercadorias::atualizaAbas(TDataSet*) {
  // Another goods' invoices are never left on show: the grid waits for the button.
  DBGrid3->SetVisible(false);
  IBQueryHisRec->Close();
  // The items are opened next, and their scroll loads the limits of the first.
  IBDataSetEstMin->Close();
  EditEstAtuTot->SetText(QString());
  if (PageControl1->ActivePage() == TabPrecosCusto) {
    carregaHistoricos();
  } else {
    IBQueryHisPreCus->Close();
    IBQueryHisCusMed->Close();
  }
}

void TFormMercadorias::PageControl1Change(TObject*) {
  TTabSheet* aba = PageControl1->ActivePage();
  if (aba == TabNfsEntrada) {
    DBGrid3->SetVisible(false);
  } else if (aba == TabEstMinimo) {
    IBDataSetItensAfterScroll(IBDataSetItens);
  } else if (aba == TabPrecosCusto) {
    carregaHistoricos();
  } else {
    IBDataSetEstMin->Close();
    EditEstAtuTot->SetText(QString());
  }
}

void TFormMercadorias::BitBtnConsultaNFsClick(TObject*) {
  DBGrid3->SetVisible(false);
  IBQueryHisRec->Close();
  const qint64 codmer = Chave(IBDataSetMercad, "CODMER");
  if (codmer == 0) return;
  Recarrega(IBQueryHisRec, QString::fromUtf8(kSqlNotasEntrada), QStringLiteral("CODMER"), codmer);
  DBGrid3->SetVisible(true);
}

void TFormMercadorias::IBDataSetItensAfterScroll(TDataSet*) {
  if (PageControl1->ActivePage() == TabEstMinimo) carregaEstMin();
}

void TFormMercadorias::carregaEstMin() {
  IBDataSetEstMin->Close();
  EditEstAtuTot->SetText(QString());
  const qint64 codite = Chave(IBDataSetItens, "CODITE");
  if (codite == 0) return;
  IBDataSetEstMin->ParamByName(QStringLiteral("CODITE"))->SetValue(codite);
  IBDataSetEstMin->Open();
  double total = 0;
  for (IBDataSetEstMin->First(); !IBDataSetEstMin->Eof(); IBDataSetEstMin->Next())
    total += IBDataSetEstMin->FieldByName(QStringLiteral("ESTATU"))->AsFloat();
  IBDataSetEstMin->First();
  EditEstAtuTot->SetText(total == 0 ? QString() : FormatFloat(kFormatoQuantidade, total));
}

void TFormMercadorias::DBGrid4Exit(TObject*) {
  const TDataSetState s = IBDataSetEstMin->State();
  if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert) IBDataSetEstMin->Post();
}

void TFormMercadorias::carregaHistoricos() {
  const qint64 codmer = Chave(IBDataSetMercad, "CODMER");
  struct {
    TDBGrid* grade;
    TIBQuery* consulta;
    QString sql;
  } historicos[] = {{DBGrid5, IBQueryHisPreCus, QString::fromUtf8(kSqlHistoricoPrecoCusto)},
                    {DBGrid6, IBQueryHisCusMed, SqlHistoricoCustoMedio()}};
  for (auto& h : historicos) {
    h.grade->SetVisible(false);
    h.consulta->Close();
    if (codmer != 0) Recarrega(h.consulta, h.sql, QStringLiteral("CODMER"), codmer);
    h.grade->SetVisible(true);
  }
}

// ---------------------------------------------------------------------------
// Reports

void TFormMercadorias::BitBtnConsultarEstoqueClick(TObject*) {
  const qint64 codmer = Chave(IBDataSetMercad, "CODMER");
  if (codmer == 0) return;
  ExecutaRelatorio(BitBtnConsultarEstoque, QStringLiteral("ConsultaEstoque"), [&](TRelatorioHtml& r) {
    EscreveConsultaEstoque(r, ConsultaEstoque(Banco(), {codmer}));
  }, this);
}

void TFormMercadorias::BitBtnConsultarMovtoEstoqueClick(TObject*) {
  const qint64 codite = Chave(IBDataSetItens, "CODITE");
  if (codite == 0) return;
  ExecutaRelatorio(BitBtnConsultarMovtoEstoque, QStringLiteral("MovimentoItemEstoque"), [&](TRelatorioHtml& r) {
    EscreveMovimentoItemEstoque(r, ConsultaMovimentoItemEstoque(Banco(), {codite}));
  }, this);
}

void TFormMercadorias::BitBtnImprimeCusMedClick(TObject*) {
  if (!IBQueryHisCusMed->Active() || IBQueryHisCusMed->IsEmpty()) return;
  const qint64 codmer = Chave(IBDataSetMercad, "CODMER");
  if (codmer == 0) return;
  ExecutaRelatorio(BitBtnImprimeCusMed, QStringLiteral("HistoricoCustoMedio"), [&](TRelatorioHtml& r) {
    EscreveHistoricoCustoMedio(r, ConsultaHistoricoCustoMedio(Banco(), codmer));
  }, this);
}

// ---------------------------------------------------------------------------
// Single price tags

QString TFormMercadorias::marcaEtiqueta() {
  TField* marca = IBDataSetMercad->FieldByName(QStringLiteral("MARCA"));
  TConsulta q(Banco(), QStringLiteral("select descri from marcas where codigo = :MARCA"));
  q.Param("MARCA", marca->IsNull() ? TValorSql() : TValorSql(marca->AsInteger())).Abre();
  QString texto = q.Texto(q.Coluna(QStringLiteral("DESCRI"))).trimmed();
  if (LeParametro(QStringLiteral("CODIGO DA MARCA NA ETIQUETA")) == QStringLiteral("SIM"))
    texto = IBDataSetMercad->FieldByName(QStringLiteral("MARCA"))->AsString().trimmed() + QLatin1Char('-') + texto;
  return texto.left(20);
}

void TFormMercadorias::BitBtnEtiqAvulsaClick(TObject*) {
  if (!IBDataSetItens->Active() || IBDataSetItens->IsEmpty()) return;
  const QString marca = marcaEtiqueta();
  const int copias = TextoParaInteiro(EditEtiquetas->Text());
  TConsulta q(Banco(), QStringLiteral("select tipeti from grest where codigo = :GRUPO"));
  TField* grupo = IBDataSetMercad->FieldByName(QStringLiteral("GRUPO"));
  q.Param("GRUPO", grupo->IsNull() ? TValorSql() : TValorSql(grupo->AsInteger())).Abre();
  const int modelo = q.Inteiro(q.Coluna(QStringLiteral("TIPETI")));
  const TServicoEtiquetas& etiquetas = ServicoEtiquetas();
  if (copias > 0 && !etiquetas.ImprimeEtiquetaMercadoria)
    throw Exception(QStringLiteral("A impressão de etiquetas não está disponível."));
  auto mercadoria = [this](const char* c) { return IBDataSetMercad->FieldByName(QLatin1String(c)); };
  auto item = [this](const char* c) { return IBDataSetItens->FieldByName(QLatin1String(c)); };
  for (int i = 0; i < copias; ++i) {
    if (FormBib) FormBib->NometiEtiqueta = FormBib->Nometi;
    etiquetas.ImprimeEtiquetaMercadoria(mercadoria("DESCRI")->AsString(), marca, item("COMPLE")->AsString(),
                                        mercadoria("REFER")->AsString(), item("TAM")->AsString(),
                                        item("CODBAR")->AsString(), mercadoria("PREVEN")->AsCurrency(), 0, modelo,
                                        mercadoria("PRECUS")->AsCurrency());
  }
}

void TFormMercadorias::FormClose(TObject* Sender, TCloseAction& Action) {
  TFormCadastro::FormClose(Sender, Action);
  if (!ServicoEtiquetas().EnviaEtiquetasArgox) return;
  try {
    ServicoEtiquetas().EnviaEtiquetasArgox();
  } catch (const Exception& e) {
    // The printer could not be reached; the window closes all the same.
    Application->ShowException(e);
  }
}
