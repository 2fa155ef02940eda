/*
 * Shows the goods register in a read-only grid. The constructor builds a dataset, a grid, two
 * detail edits, a navigator and the shared goods filter controls, then wires their events.
 * Pressing "Pesquisar" or clicking a column title calls PesquisaMercadorias. That method has
 * ComandoPesquisaMercadorias build the statement from the filters and the sort column, reopens the
 * dataset with it and shows the row count. Insert and delete are aborted before they happen.
 */
#include "catalogue/UnitManutMercadorias.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Titles are centred; so are the cells but for the two texts.
constexpr TColunaGrade ColunaTexto(const char* campo, const char* titulo, int largura) {
  // Text columns leave their cells as the grid lays them out; only the title is centred.
  return {.Campo = campo, .Titulo = titulo, .Largura = largura, .TituloCentrado = true};
}
constexpr TColunaGrade ColunaCentrada(const char* campo, const char* titulo, int largura) {
  return {.Campo = campo, .Titulo = titulo, .Largura = largura, .Centrada = true, .TituloCentrado = true};
}

// The grid's columns in order; only these fields can be the sort column.
const TColunaGrade kColunas[] = {
    ColunaTexto("DESCRI", "Descrição", 260),    ColunaTexto("REFER", "Referência", 110),
    ColunaCentrada("MARCA", "Marca", 50),       ColunaCentrada("GRUPO", "Grupo", 50),
    ColunaCentrada("PRECUS", "Pr.Custo", 80),   ColunaCentrada("PREVEN", "Pr.Venda", 80),
    ColunaCentrada("UNID", "Un.", 36),          ColunaCentrada("CODTRI", "CT", 30),
    ColunaCentrada("CEST", "CEST", 80),         ColunaCentrada("PERST", "%ST", 45),
    ColunaCentrada("CODNCM", "Cód.NCM", 80),    ColunaCentrada("USAETI", "Etiq.", 40),
    ColunaCentrada("COLECAO", "Coleção", 55),   ColunaCentrada("TABTAM", "T.Tam.", 50),
    ColunaCentrada("DATCAD", "Dt.Cad.", 75),    ColunaCentrada("DATALT", "Dt.Alt.", 75)};

// Compares case-insensitively with the grid's fields: "preven" matches PREVEN, while an empty name
// or one not in kColunas gives false.
bool CampoDaGrade(const QString& campo) {
  for (const TColunaGrade& c : kColunas)
    if (campo.compare(QLatin1String(c.Campo), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A read-only edit bound to one field of the current row, greyed with the button-face colour and
// sized for `caracteres` characters.
TJvDBMaskEdit* Detalhe(TComponent* dono, const QString& nome, const QString& campo, TDataSource* fonte, int caracteres) {
  auto* e = new TJvDBMaskEdit(dono);
  e->Name = nome;
  e->SetDataSource(fonte);
  e->SetDataField(campo);
  e->SetReadOnly(true);
  e->SetColor(clBtnFace);
  LayoutCampos::Largura(e, caracteres);
  return e;
}

}  // namespace

// The filter conditions and their parameters come from AcrescentaFiltroMercad with the "mer."
// prefix. The sort field reaches the statement text only after CampoDaGrade accepts it, and it is
// lower-cased: "PREVEN" gives "order by mer.preven".
TSql ComandoPesquisaMercadorias(const TFiltroMercad& filtro, const QString& campoOrdem) {
  TSql c{QStringLiteral("select mer.codmer, mer.descri, mer.refer, mer.marca, mer.grupo, mer.precus, mer.preven, "
                        "mer.unid, mer.codtri, mer.cest, mer.perst, mer.codncm, mer.usaeti, mer.colecao, "
                        "mer.tabtam, mer.datcad, mer.datalt"),
         QStringLiteral("from mercad mer"), QStringLiteral("where mer.codmer is not null")};
  AcrescentaFiltroMercad(c, filtro, QStringLiteral("mer."));
  // A column of the grid only (a name from the program's own list).
  if (CampoDaGrade(campoOrdem)) c << QStringLiteral("order by mer.") + campoOrdem.toLower();
  return c;
}

TFormManutMercadorias::TFormManutMercadorias(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormManutMercadorias");
  SetText(QString::fromUtf8("Manutenção de Mercadorias"));
  KeyPreview = true;

  // Starts with a placeholder statement; each search replaces it.
  IBDataSet1 = new TIBDataSet(this);
  IBDataSet1->Name = QStringLiteral("IBDataSet1");
  // Without DataModule1, the dataset gets no database or transaction.
  if (DataModule1) {
    IBDataSet1->SetDatabase(DataModule1->IBDatabase1);
    IBDataSet1->SetTransaction(DataModule1->IBTransaction1);
  }
  IBDataSet1->SelectSQL()->SetText(QStringLiteral("select mer.* from mercad mer where mer.codmer < 0"));
  DataSourceMercad = CriaFonte(this, QStringLiteral("DataSourceMercad"), IBDataSet1);
  // Typing in a bound control does not switch the dataset into edit mode.
  DataSourceMercad->AutoEdit = false;

  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSourceMercad, {}, kGradeCelulas);
  AdicionaColunas(DBGrid1, kColunas);
  JvDBMaskEdit1 = Detalhe(this, QStringLiteral("JvDBMaskEdit1"), QStringLiteral("DESCRI"), DataSourceMercad, 40);
  JvDBMaskEdit5 = Detalhe(this, QStringLiteral("JvDBMaskEdit5"), QStringLiteral("REFER"), DataSourceMercad, 20);
  DBNavigator1 = CriaNavegador(this, QStringLiteral("DBNavigator1"), DataSourceMercad,
                               {nbFirst, nbPrior, nbNext, nbLast, nbPost, nbCancel});

  // Fills the TFiltrosMercad base with the controls CriaFiltrosMercad makes. This must come before
  // EditDescriPesq is styled and before Linhas lays out the filters.
  static_cast<TFiltrosMercad&>(*this) = CriaFiltrosMercad(this);
  EditDescriPesq->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
  Button1 = CriaBotao(this, QStringLiteral("Button1"), QStringLiteral("Pesquisar"));
  LabelQtdeReg = CriaLabel(this, QStringLiteral("LabelQtdeReg"), QStringLiteral("XXXX Registros"));
  LabelQtdeReg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelQtdeReg->setStyleSheet(QStringLiteral("font-weight: bold;"));

  // From top to bottom: the filters with the button at their bottom edge, then the hint and count
  // line, then the grid taking the spare height, then the two detail edits and the navigator.
  LayoutCampos campos(this);
  Linhas(campos);
  LayoutCampos detalhe(this);
  detalhe.Linha(QString::fromUtf8("Descrição:"), JvDBMaskEdit1).Linha(QString::fromUtf8("Referência:"), JvDBMaskEdit5);
  auto* topo = new QHBoxLayout;
  topo->addLayout(campos.Layout());
  topo->addWidget(Button1, 0, Qt::AlignBottom);
  topo->addStretch();
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(CriaLabel(this, QStringLiteral("LabelOrdenar"), QString::fromUtf8("Clique nos campos do cabeçalho para ordenar")));
  rodape->addStretch();
  rodape->addWidget(LabelQtdeReg);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(topo);
  tudo->addLayout(rodape);
  tudo->addWidget(DBGrid1, 1);
  tudo->addLayout(detalhe.Layout());
  tudo->addWidget(DBNavigator1);
  resize(1000, 600);

  // Events are wired last, once every control they touch exists.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
  // Both handlers call Abort, cancelling every insert and delete on the dataset.
  IBDataSet1->BeforeInsert = [this](TDataSet* d) { IBDataSet1BeforeInsert(d); };
  IBDataSet1->BeforeDelete = [this](TDataSet* d) { IBDataSet1BeforeDelete(d); };
  IBDataSet1->AfterOpen = [this](TDataSet* d) { IBDataSet1AfterOpen(d); };
}

void TFormManutMercadorias::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // Closed on create, so the grid stays empty until a search runs.
  IBDataSet1->Close();
}

void TFormManutMercadorias::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Escape closes the window only when Mensagem with 36 returns 6.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

// caFree: the form is freed when it is closed.
void TFormManutMercadorias::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFormManutMercadorias::Button1Click(TObject*) {
  const TFiltroMercad f = Filtro();
  // With group, brand and description all blank, the search covers the whole register, so it asks
  // first and stops unless Mensagem returns 6. Other filters are not looked at here.
  if (f.Grupo.trimmed().isEmpty() && f.Marca.trimmed().isEmpty() && f.Descricao.trimmed().isEmpty() &&
      Mensagem(QString::fromUtf8("Deseja pesquisar todo o Cadastro de Mercadorias?\n\n(essa pesquisa pode ser um pouco demorada)"),
               36) != 6)
    return;
  // A new search drops the title-click sort and uses the database's order.
  CampoOrdem.clear();
  PesquisaMercadorias();
}

void TFormManutMercadorias::DBGrid1TitleClick(TColumn* Column) {
  // The clicked column's field becomes the sort, and the search runs again with the current
  // filters.
  CampoOrdem = Column->FieldName();
  PesquisaMercadorias();
}

void TFormManutMercadorias::PesquisaMercadorias() {
  // Built before ExecutaBotao, so the statement uses the filters as they stand when the search
  // starts.
  const TSql c = ComandoPesquisaMercadorias(
      Filtro(),
      CampoOrdem);
  ExecutaBotao(Button1, [&] {
    IBDataSet1->Close();
    IBDataSet1->SelectSQL()->SetText(c.Texto());
    c.Liga(IBDataSet1->Params());
    IBDataSet1->Open();
    // Moving to the last row fetches every row, so RecordCount is the full count; First then puts
    // the grid back at the top.
    IBDataSet1->Last();
    const int total = IBDataSet1->RecordCount();
    IBDataSet1->First();
    LabelQtdeReg->SetText(QString::number(total) + QStringLiteral(" Registros"));
  });
}

void TFormManutMercadorias::IBDataSet1BeforeInsert(TDataSet*) { Abort(); }
void TFormManutMercadorias::IBDataSet1BeforeDelete(TDataSet*) { Abort(); }

void TFormManutMercadorias::IBDataSet1AfterOpen(TDataSet* DataSet) {
  // Runs after each open, since every search reopens the dataset; a field that is not found is
  // skipped.
  for (const char* campo : {"PRECUS", "PREVEN"})
    if (TField* f = DataSet->FindField(QLatin1String(campo))) f->DisplayFormat = QStringLiteral("###,###,##0.00");
}
