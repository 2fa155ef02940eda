// The goods register's fields and lists: the search panel, the items grid
// and its fields, the goods' own fields and the extra information.
#include "catalogue/UnitMercadorias.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/UnitBibHelpers.h"
#include "rtl/SysUtils.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/DBNavigator.h"
#include "shell/CriaComponentes.h"
#include "shared/Transacao.h"
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

namespace {

// These columns are written by both the insert and the update of an item. The loop in montaItens
// pairs each one with a parameter of the same name, such as "CODMER = :CODMER".
const QStringList kColunasItens = {"CODMER", "CODITE", "TAM", "CODBAR", "COMPLE", "DATCAD", "USUCAD",
                                   "DATALT", "USUALT", "GTIN"};

}  // namespace

// Builds the search panel and puts it at the top of the main column, above the goods list.
void TFormMercadorias::montaPesquisa() {
  PanelPesquisa = CriaPainel(this, QStringLiteral("PanelPesquisa"));
  const ParPesquisa grupo = CriaParPesquisa(
      this, QStringLiteral("GrEst"), DefinicaoClassificacao(TClassificacao::Grupo));
  EditGrEstPesq = grupo.Edit;
  ComboGrEstPesq = grupo.Combo;
  const ParPesquisa marca = CriaParPesquisa(
      this, QStringLiteral("Marca"), DefinicaoClassificacao(TClassificacao::Marca));
  EditMarcaPesq = marca.Edit;
  ComboMarcaPesq = marca.Combo;
  marca.Query->Name = QStringLiteral("IBQueryPesqMarcas");
  // Codes are short; the names take the rest of the row.
  for (TJvDBSearchEdit* codigo : {EditGrEstPesq, EditMarcaPesq}) LayoutCampos::Largura(codigo, 6);

  EditReferPesq = CriaEdit(this, QStringLiteral("EditReferPesq"), {.Largura = 16, .Maximo = 20, .Maiusculas = true});
  CheckBoxParteRef = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteRef"), QStringLiteral("pesq. parte"));
  EditDescriPesq = CriaEdit(this, QStringLiteral("EditDescriPesq"), {.Largura = 16, .Maximo = 40, .Maiusculas = true});
  // Description and GTIN start checked. Reference starts unchecked, so a reference is matched
  // whole unless the user checks it.
  CheckBoxParteDescr = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteDescr"), QStringLiteral("pesq. parte"), true);
  EditCodBarPesq = CriaEdit(this, QStringLiteral("EditCodBarPesq"), {.Largura = 16, .Maximo = 14, .Maiusculas = true});
  CheckBoxPesqGtin = CriaCaixaMarcar(this, QStringLiteral("CheckBoxPesqGtin"), QStringLiteral("pesq. parte"), true);
  // This box is made like the "pesq. parte" boxes and then given its own caption.
  CheckBoxPesqGtin->SetText(QStringLiteral("pesq. GTIN"));
  EditCodItePesq = CriaEdit(this, QStringLiteral("EditCodItePesq"), {.Largura = 16, .Maximo = 14, .Maiusculas = true});
  // Cream marks the four boxes where a search text is typed.
  for (TEdit* e : {EditReferPesq, EditDescriPesq, EditCodBarPesq, EditCodItePesq}) e->SetColor(clCream);
  BitBtnPesquisa = CriaBitBtn(this, QStringLiteral("BitBtnPesquisa"), QStringLiteral("Pesquisar Mercadorias"));

  auto* campos = new LayoutCampos(this);
  campos->Linha(QStringLiteral("Grupo:"), {EditGrEstPesq, ComboGrEstPesq})
      .Linha(QStringLiteral("Marca:"), {EditMarcaPesq, ComboMarcaPesq})
      .Linha(QStringLiteral("Referência:"), {EditReferPesq, CheckBoxParteRef})
      .Linha(QStringLiteral("Descrição:"), {EditDescriPesq, CheckBoxParteDescr})
      .Linha(QStringLiteral("Cód.Barras:"), {EditCodBarPesq, CheckBoxPesqGtin})
      .Linha(QStringLiteral("Cód.Interno:"), EditCodItePesq)
      .Nota(QStringLiteral("(Usado pelo WIXO)"))
      .Linha(QString(), BitBtnPesquisa);
  auto* coluna = new QVBoxLayout(PanelPesquisa);
  coluna->addLayout(campos->Layout());
  coluna->addStretch();
  delete campos;  // the rows now belong to the panel
  Principal()->insertWidget(0, PanelPesquisa);

  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  EditCodBarPesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
  // Both code boxes share one exit handler.
  EditCodItePesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
}

void TFormMercadorias::montaItens() {
  IBDataSetItens = new TIBDataSet(this);
  IBDataSetItens->Name = QStringLiteral("IBDataSetItens");
  if (DataModule1) IBDataSetItens->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetItens->SetTransaction(Transacao);
  // CODMER is a parameter, so the items follow whichever goods the register is on. They are listed
  // by complement and then size.
  IBDataSetItens->SelectSQL()->Add(QStringLiteral("select * from itens where codmer = :CODMER order by comple,tam"));
  DataSourceItens = new TDataSource(this);
  DataSourceItens->Name = QStringLiteral("DataSourceItens");
  DataSourceItens->SetDataSet(IBDataSetItens);
  DBGrid2 = new TDBGrid(this);
  DBGrid2->Name = QStringLiteral("DBGrid2");
  DBGrid2->SetDataSource(DataSourceItens);
  // The grid only shows the items. They are changed through the fields and the navigator under it.
  DBGrid2->SetReadOnly(true);
  for (auto [campo, titulo, largura] : {std::tuple{"COMPLE", "Complemento", 160}, std::tuple{"TAM", "Tam.", 50},
                                        std::tuple{"CODBAR", "Cód.Barras", 110}, std::tuple{"GTIN", "GTIN", 110}}) {
    TColumn* c = DBGrid2->Columns()->Add();
    c->SetFieldName(QString::fromLatin1(campo));
    c->Title()->SetCaption(QString::fromUtf8(titulo));
    c->SetWidth(largura);
  }
  // The goods list gets the larger share of the column's height.
  Principal()->setStretchFactor(DBGrid1, 3);
  // With stretch factors 3 and 2, the goods list gets three fifths of the spare height and the
  // items grid, placed right under it, two fifths.
  Principal()->insertWidget(Principal()->indexOf(DBGrid1) + 1, DBGrid2, 2);

  // Items are written by their own statements, keyed by the old item code;
  // the database gives a new item its code.
  QStringList atribuicoes, parametros;
  // Builds "CODMER = :CODMER, CODITE = :CODITE, ..." for the update and ":CODMER, :CODITE, ..."
  // for the insert, in the same column order.
  for (const QString& c : kColunasItens) {
    atribuicoes << c + QStringLiteral(" = :") + c;
    parametros << QLatin1Char(':') + c;
  }
  IBDataSetItens->InsertSQL()->Add(QStringLiteral("insert into ITENS (%1) values (%2)")
                                       .arg(kColunasItens.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
  IBDataSetItens->ModifySQL()->Add(
      QStringLiteral("update ITENS set %1 where CODITE = :OLD_CODITE").arg(atribuicoes.join(QStringLiteral(", "))));
  // Delete, like update, finds the row by the code it had when read.
  IBDataSetItens->DeleteSQL()->Add(QStringLiteral("delete from ITENS where CODITE = :OLD_CODITE"));
  IBDataSetItens->AfterInsert = [this](TDataSet* ds) { IBDataSetItensAfterInsert(ds); };
  // A new item goes without its code, which the database's trigger draws.
  IBDataSetItens->AfterOpen = [](TDataSet* ds) { ds->FieldByName(QStringLiteral("CODITE"))->Required = false; };
  IBDataSetItens->BeforePost = [this](TDataSet* ds) { IBDataSetItensBeforePost(ds); };
  // Each write and delete of an item is committed at once, without closing the register's
  // datasets.
  IBDataSetItens->AfterPost = [this](TDataSet*) { Transacao->CommitRetaining(); };
  IBDataSetItens->AfterDelete = [this](TDataSet*) { Transacao->CommitRetaining(); };

  // The auxiliary query runs in its own transaction, apart from the register's, with the working
  // options from kTransacaoTrabalho.
  IBTransactionAux = new TIBTransaction(this);
  IBTransactionAux->Name = QStringLiteral("IBTransactionAux");
  DefineOpcoes(IBTransactionAux, kTransacaoTrabalho);
  IBQueryAux = new TIBQuery(this);
  IBQueryAux->Name = QStringLiteral("IBQueryAux");
  if (DataModule1) {
    IBTransactionAux->SetDefaultDatabase(DataModule1->IBDatabase1);
    IBQueryAux->SetDatabase(DataModule1->IBDatabase1);
  }
  IBQueryAux->SetTransaction(IBTransactionAux);
  montaCamposItem();
}

// The register's Edit binds to the goods' data source. The `item` helper rebinds each field to the
// items' data source instead.
void TFormMercadorias::montaCamposItem() {
  auto item = [this](const QString& nome, const QString& campo, int caracteres) {
    auto* e = Edit(nome, campo, caracteres);
    e->SetDataSource(DataSourceItens);
    return e;
  };
  EditComple = item(QStringLiteral("EditComple"), QStringLiteral("COMPLE"), 20);
  EditTam = item(QStringLiteral("EditTam"), QStringLiteral("TAM"), 5);
  EditCodBar = item(QStringLiteral("EditCodBar"), QStringLiteral("CODBAR"), 15);
  // The box is 15 characters wide but takes at most 14, and so does the GTIN box.
  EditCodBar->SetMaxLength(14);
  EditGtin = item(QStringLiteral("EditGtin"), QStringLiteral("GTIN"), 15);
  EditGtin->SetMaxLength(14);
  EditCodIte = item(QStringLiteral("EditCodIte"), QStringLiteral("CODITE"), 10);
  // The item code is only shown, since the database draws it for new items.
  EditCodIte->SetReadOnly(true);
  for (TDBEdit* e : {EditComple, EditTam}) e->SetCharCase(ecUpperCase);
  BitBtnGeraCodBar = CriaBitBtn(this, QStringLiteral("BitBtnGeraCodBar"), QStringLiteral("Gerar Cód.Barras"));
  BitBtnCopiaCPF = CriaBitBtn(this, QStringLiteral("BitBtnCopiaCPF"), QStringLiteral("COPIAR"));
  BitBtnCopiaCPF->SetHint(QStringLiteral("Copia o Código de Barras para a área de transferência"));
  BitBtnCopiaCPF->OnClick = [this](TObject* s) { BitBtnCopiaCPFClick(s); };
  DBNavigator2 = new TDBNavigator(this);
  DBNavigator2->Name = QStringLiteral("DBNavigator2");
  DBNavigator2->SetDataSource(DataSourceItens);

  // The item's fields, with their navigator below them, form a group box placed just under the
  // items grid.
  auto* caixa = new TGroupBox(this);
  caixa->Name = QStringLiteral("GroupBoxItem");
  caixa->SetText(QStringLiteral(" I T E M "));
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Complemento/Cor:"), EditComple)
      .Junto(QStringLiteral("Tamanho:"), EditTam)
      .Linha(QStringLiteral("Código de Barras:"), {EditCodBar, BitBtnGeraCodBar, BitBtnCopiaCPF})
      .Linha(QStringLiteral("Código GTIN:"), EditGtin)
      .Linha(QStringLiteral("Código Interno:"), EditCodIte)
      .Nota(QStringLiteral("(Usado pelo WIXO)"))
      .Linha(QString(), DBNavigator2);
  auto* coluna = new QVBoxLayout(caixa);
  coluna->addLayout(campos.Layout());
  Principal()->insertWidget(Principal()->indexOf(DBGrid2) + 1, caixa);
  BitBtnGeraCodBar->OnClick = [this](TObject* s) { BitBtnGeraCodBarClick(s); };
}

// The lists of the goods' lookup combos, read once when the form opens.
void TFormMercadorias::montaListas() {
  // Lista hands back a data source, and its dataset is cast to TIBQuery. So Lista must build a
  // TIBQuery for these lists.
  auto lista = [this](const QString& nome, const QString& sql) {
    TDataSource* ds = Lista(nome, sql);
    return std::pair{ds, static_cast<TIBQuery*>(ds->DataSet())};
  };
  // The group list also reads TIPETI besides code and name.
  auto [grest, qGrEst] = lista(QStringLiteral("GrEst"), QStringLiteral("select CODIGO, DESCRI,TIPETI from GREST order by DESCRI"));
  auto [marcas, qMarcas] = lista(QStringLiteral("Marcas"), QStringLiteral("select CODIGO, DESCRI from MARCAS order by DESCRI"));
  auto [tabtam, qTabTam] = lista(QStringLiteral("TabTam"), QStringLiteral("select CODIGO, DESCRI from TABTAM order by DESCRI"));
  auto [colecao, qColecao] = lista(QStringLiteral("Colecao"), QStringLiteral("select CODIGO, DESCRI from COLECOES order by DESCRI"));
  IBQueryGrEst = qGrEst;
  IBQueryMarcas = qMarcas;
  IBQueryTabTam = qTabTam;
  IBQueryColecao = qColecao;
  const QString codigo = QStringLiteral("CODIGO"), descri = QStringLiteral("DESCRI");
  // Each combo edits its goods field by the list's CODIGO, shows DESCRI, and is 24 characters
  // wide.
  ComboGrupo = Lookup(QStringLiteral("ComboGrupo"), QStringLiteral("GRUPO"), grest, codigo, descri, 24);
  ComboMarca = Lookup(QStringLiteral("ComboMarca"), QStringLiteral("MARCA"), marcas, codigo, descri, 24);
  ComboTabTam = Lookup(QStringLiteral("ComboTabTam"), QStringLiteral("TABTAM"), tabtam, codigo, descri, 24);
  ComboColecao = Lookup(QStringLiteral("ComboColecao"), QStringLiteral("COLECAO"), colecao, codigo, descri, 24);
}

// Builds the goods' fields on the "Principal" and "Inf. Adicionais" pages inside the goods group
// box, which goes in the side column. The tab order is then chained through them, and the field
// masks and the syncing of the lookup lists are hooked up.
void TFormMercadorias::montaMercadoria() {
  montaListas();
  // Made in their tab order; the rest are reached with the mouse only.
  EditGrupo = Edit(QStringLiteral("EditGrupo"), QStringLiteral("GRUPO"), 6);
  EditMarca = Edit(QStringLiteral("EditMarca"), QStringLiteral("MARCA"), 6);
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"), 40);
  EditTabTam = Edit(QStringLiteral("EditTabTam"), QStringLiteral("TABTAM"), 6);
  EditRefer = Edit(QStringLiteral("EditRefer"), QStringLiteral("REFER"), 20);
  EditRefer->SetCharCase(ecUpperCase);
  BitBtnGeraRefer = CriaBitBtn(this, QStringLiteral("BitBtnGeraRefer"), QStringLiteral("Gerar Nova Referência"));
  BitBtnGeraRefer->OnClick = [this](TObject* s) { BitBtnGeraReferClick(s); };
  EditUnid = Edit(QStringLiteral("EditUnid"), QStringLiteral("UNID"), 4);
  EditCodTri = Edit(QStringLiteral("EditCodTri"), QStringLiteral("CODTRI"), 3);
  EditUsaEti = Edit(QStringLiteral("EditUsaEti"), QStringLiteral("USAETI"), 2);
  EditPreCus = Calc(QStringLiteral("EditPreCus"), QStringLiteral("PRECUS"), QStringLiteral("0.00"));
  EditDatCus = Data(QStringLiteral("EditDatCus"), QStringLiteral("DATCUS"));
  EditPreVen = Calc(QStringLiteral("EditPreVen"), QStringLiteral("PREVEN"), QStringLiteral("0.00"));
  EditDatPre = Data(QStringLiteral("EditDatPre"), QStringLiteral("DATPRE"));
  EditDesCom = Edit(QStringLiteral("EditDesCom"), QStringLiteral("DESCOM"), 2);
  EditUltRec = Edit(QStringLiteral("EditUltRec"), QStringLiteral("ULTREC"), 10);
  EditUltVen = Edit(QStringLiteral("EditUltVen"), QStringLiteral("ULTVEN"), 10);
  EditPreProAV = Calc(QStringLiteral("EditPreProAV"), QStringLiteral("PREPRO"), QStringLiteral("0.00"));
  EditPreProAP = Calc(QStringLiteral("EditPreProAP"), QStringLiteral("PREPRO2"), QStringLiteral("0.00"));
  DBCheckBox15 = Check(QStringLiteral("DBCheckBox15"), QStringLiteral("PREPRO_MANUAL"),
                       QStringLiteral("Bloqueia Atualização dos Preços de Promoção"));
  for (TDBEdit* e : {EditUnid, EditCodTri, EditUsaEti, EditDesCom}) e->SetCharCase(ecUpperCase);
  for (TDBEdit* e : {EditUltRec, EditUltVen}) e->SetReadOnly(true);
  // These are left out of Tab navigation and take the focus only on a click.
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnGeraRefer, EditDatCus, EditDatPre, EditUltRec, EditUltVen,
                                                    DBCheckBox15})
    w->setFocusPolicy(Qt::ClickFocus);
  EditPreCus->OnEnter = [this](TObject* s) { EditPreCusEnter(s); };
  LabelMargem1 = CriaLabel(this, QStringLiteral("LabelMargem1"), QString());
  LabelMargem2 = CriaLabel(this, QStringLiteral("LabelMargem2"), QString());

  GroupBoxMercad = new TGroupBox(this);
  GroupBoxMercad->Name = QStringLiteral("GroupBoxMercad");
  GroupBoxMercad->SetText(QStringLiteral(" M E R C A D O R I A "));
  PageControl1 = new TPageControl(this);
  PageControl1->Name = QStringLiteral("PageControl1");
  // Index i pairs each page variable with its title, five of each.
  TTabSheet** abas[] = {&TabPrincipal, &TabInfAdicionais, &TabNfsEntrada, &TabEstMinimo, &TabPrecosCusto};
  const char* titulos[] = {"Principal", "Inf. Adicionais", "NFs Entrada", "Est. Mínimo", "Preços de Custo"};
  for (int i = 0; i < 5; ++i) {
    *abas[i] = new TTabSheet(this);
    (*abas[i])->SetText(QString::fromUtf8(titulos[i]));
    (*abas[i])->SetPageControl(PageControl1);
  }
  Campos()
      .Linha(QStringLiteral("Grupo:"), {EditGrupo, ComboGrupo})
      .Linha(QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("Descrição:"), EditDescri)
      .Linha(QStringLiteral("Tab.Tam.:"), {EditTabTam, ComboTabTam})
      .Linha(QStringLiteral("Referência:"), {EditRefer, BitBtnGeraRefer})
      .Linha(QStringLiteral("Unidade:"), EditUnid)
      .Linha(QStringLiteral("Cód.Tributação:"), EditCodTri)
      .Linha(QStringLiteral("Usa Etiquetas:"), EditUsaEti)
      .Nota(QStringLiteral("(S/N)"))
      .Linha(QStringLiteral("Preço de Custo:"), {EditPreCus, LabelMargem1})
      .Linha(QStringLiteral("Data do Preço de Custo:"), EditDatCus)
      .Linha(QStringLiteral("Preço de Venda:"), {EditPreVen, LabelMargem2})
      .Linha(QStringLiteral("Data do Preço de Venda:"), EditDatPre)
      .Linha(QStringLiteral("Descr.Aux.:"), EditDesCom)
      .Nota(QStringLiteral("(S/N)"))
      .Linha(QStringLiteral("Último Receb.:"), EditUltRec)
      .Linha(QStringLiteral("Última Venda:"), EditUltVen)
      .Linha(QStringLiteral("Preço de Promoção AV:"), EditPreProAV)
      .Linha(QStringLiteral("Preço de Promoção AP:"), EditPreProAP)
      .Linha(QString(), DBCheckBox15);
  // The goods' fields sit on the tab "Principal" inside the goods' group box.
  Principal()->removeItem(Campos().Layout());
  // The layout is taken from the main column and left with no parent, since Qt adds a layout to
  // another only while it has none.
  Campos().Layout()->setParent(nullptr);
  auto* principal = new QVBoxLayout(TabPrincipal);
  principal->addLayout(Campos().Layout());
  principal->addStretch();
  montaInfAdicionais();
  // Each widget in this list is set to follow the one before it when Tab is pressed: EditGrupo,
  // then ComboGrupo, then EditMarca, and so on to the memo.
  QWidget* ordem[] = {EditGrupo, ComboGrupo, EditMarca, ComboMarca, EditDescri, EditTabTam, ComboTabTam, EditRefer,
                      EditUnid, EditCodTri, EditUsaEti, EditPreCus, EditPreVen, EditDesCom, EditPreProAV, EditPreProAP,
                      EditObsRec, EditColecao, ComboColecao, EditCodNcm, EditPerSt, EditCest, DBMemo1};
  for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
  auto* caixa = new QVBoxLayout(GroupBoxMercad);
  caixa->addWidget(PageControl1);
  Lateral()->addWidget(GroupBoxMercad);
  PrimeiroCampo = EditGrupo;
  // The codes' masks go on the fields, which exist once the list is open.
  IBDataSetMercad->AfterOpen = [](TDataSet* ds) {
    ds->FieldByName(QStringLiteral("CODNCM"))->EditMask = QStringLiteral("99\\.99\\.99\\.99;0;_");
    ds->FieldByName(QStringLiteral("CEST"))->EditMask = QStringLiteral("99\\.999\\.99;1;_");
  };
  // The lists of the group and the brand stand on the current goods' rows.
  DataSource1->OnDataChange = [this](TObject*, TField* campo) {
    // A null field means the whole record changed, as on a scroll. That, or a change to one of the
    // four coded fields, repositions the lists.
    if (!campo || campo->FieldName() == QLatin1String("GRUPO") || campo->FieldName() == QLatin1String("MARCA") ||
        campo->FieldName() == QLatin1String("TABTAM") || campo->FieldName() == QLatin1String("COLECAO"))
      posicionaListas();
  };
}

// Builds the extra-information page: the receipt note, who registered and changed the goods and
// when, the collection pair, the NCM, substitution percentage and CEST codes, and the auxiliary
// description memo.
void TFormMercadorias::montaInfAdicionais() {
  EditObsRec = Edit(QStringLiteral("EditObsRec"), QStringLiteral("OBSREC"), 40);
  EditObsRec->SetCharCase(ecUpperCase);
  EditDatCad = Edit(QStringLiteral("EditDatCad"), QStringLiteral("DATCAD"), 10);
  EditUsuCad = Edit(QStringLiteral("EditUsuCad"), QStringLiteral("USUCAD"), 6);
  EditDatAlt = Edit(QStringLiteral("EditDatAlt"), QStringLiteral("DATALT"), 10);
  EditUsuAlt = Edit(QStringLiteral("EditUsuAlt"), QStringLiteral("USUALT"), 6);
  // The register and change stamps are shown only. A click can still focus them, but Tab skips
  // them.
  for (TDBEdit* e : {EditDatCad, EditUsuCad, EditDatAlt, EditUsuAlt}) {
    e->SetReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
  }
  EditColecao = Edit(QStringLiteral("EditColecao"), QStringLiteral("COLECAO"), 6);
  EditCodNcm = Edit(QStringLiteral("EditCodNcm"), QStringLiteral("CODNCM"), 12);
  EditPerSt = Calc(QStringLiteral("EditPerSt"), QStringLiteral("PERST"), QStringLiteral("0.00"), 6);
  // The substitution percentage is capped at 99.
  EditPerSt->MaxValue = 99;
  EditCest = Edit(QStringLiteral("EditCest"), QStringLiteral("CEST"), 10);
  DBMemo1 = new TDBMemo(this);
  DBMemo1->Name = QStringLiteral("DBMemo1");
  DBMemo1->SetDataSource(DataSource1);
  DBMemo1->SetDataField(QStringLiteral("DESCRI2"));
  DBMemo1->SetScrollBars(ssVertical);
  DBMemo1->setFixedHeight(120);

  // Each call makes a new "por:" label three characters wide, one for each stamp row.
  auto por = [this] {
    TLabel* l = CriaLabel(this, QString(), QStringLiteral("por:"));
    LayoutCampos::Largura(l, 3);
    return l;
  };
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Obs. Receb.:"), EditObsRec)
      .Linha(QStringLiteral("Cadastrado em:"), {EditDatCad, por(), EditUsuCad})
      .Linha(QStringLiteral("Alterado em:"), {EditDatAlt, por(), EditUsuAlt})
      .Linha(QStringLiteral("Coleção:"), {EditColecao, ComboColecao})
      .Linha(QStringLiteral("Código NCM:"), EditCodNcm)
      .Linha(QStringLiteral("% Subst.Trib.:"), EditPerSt)
      .Linha(QStringLiteral("Código CEST:"), EditCest)
      .Linha(QStringLiteral("Descrição Auxiliar:"), DBMemo1);
  auto* coluna = new QVBoxLayout(TabInfAdicionais);
  coluna->addLayout(campos.Layout());
  coluna->addStretch();
}

// Does nothing while the goods list is closed or empty. Each open list with a non-null code on the
// goods is moved to the row with that CODIGO. A code not in the list leaves the list where it was,
// since Locate's result is not checked.
void TFormMercadorias::posicionaListas() {
  if (!IBDataSetMercad->Active() || IBDataSetMercad->IsEmpty()) return;
  const std::pair<TIBQuery*, const char*> listas[] = {
      {IBQueryGrEst, "GRUPO"}, {IBQueryMarcas, "MARCA"}, {IBQueryTabTam, "TABTAM"}, {IBQueryColecao, "COLECAO"}};
  for (auto [lista, campo] : listas) {
    const TField* f = IBDataSetMercad->FieldByName(QLatin1String(campo));
    if (lista->Active() && !f->IsNull()) lista->Locate(QStringLiteral("CODIGO"), f->AsInteger());
  }
}
