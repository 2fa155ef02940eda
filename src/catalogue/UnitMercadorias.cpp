/*
 * Runs the goods register. The constructor builds the search panel, the items' grid, the goods'
 * fields on two tabs and the right-hand column, and only then hooks the goods dataset's scroll and
 * edit events. A search reads the panel into a filter, selects the matching goods and asks the
 * items part to find the item. Each move of the goods list goes through carregaMercadoria, which
 * closes and reloads the items, resets the history pages and recomputes the two price percentages.
 * Post, delete, insert and edit hooks pair the frame's own handler with the recording part or a
 * date-and-user stamp, and IBTransactionAux is shared by the items, recording and documents parts
 * and the reference numbering.
 */
#include "catalogue/UnitMercadorias.h"
#include "catalogue/MercadoriasConsultas.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "rtl/SysUtils.h"
#include "shared/Transacao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

namespace {

// Defines the register for the frame: table MERCAD keyed by CODMER, new keys from GEN_MERCAD_ID,
// the goods' own ordering, and the columns listed in the loop below.
DefinicaoCadastro DefinicaoMercad() {
  DefinicaoCadastro d{.tabela = QStringLiteral("MERCAD"), .chave = QStringLiteral("CODMER"),
                      .ordem = OrdemMercadorias(), .gerador = QStringLiteral("GEN_MERCAD_ID")};
  for (const char* c : {"CODMER", "DESCRI", "DESCRI2", "PRECUS", "DATCUS", "PREVEN", "DATPRE", "ULTREC", "ULTVEN",
                        "TABTAM", "MARCA", "GRUPO", "UNID", "TIPCOD", "DATCAD", "USUCAD", "DATALT", "USUALT",
                        "USAETI", "REFER", "CODTRI", "DESCOM", "PERDESPRO", "PREPRO", "PREPRO_MANUAL", "PERDESPRO2",
                        "PREPRO2", "OBSREC", "COLECAO", "PERST", "CODNCM", "CEST"})
    d.colunas << QString::fromLatin1(c);
  return d;
}

// Rounds to a whole number with no decimals and adds a percent sign, so 42.857 gives "43%".
QString Percentual(double v) { return QString::number(v, 'f', 0) + QLatin1Char('%'); }

}  // namespace

// The build steps run in order: montaPartes reads PageControl1 and GroupBoxMercad from
// montaMercadoria and Itens from montaItens, so it has to come last.
TFormMercadorias::TFormMercadorias(TComponent* Owner) : TFormCadastro(Owner, DefinicaoMercad()) {
  Name = QStringLiteral("FormMercadorias");
  SetText(QStringLiteral("Mercadorias"));
  // IBDataSetMercad is the same object as the frame's IBDataSet1. Hooks set under either name land
  // on one dataset.
  IBDataSetMercad = IBDataSet1;
  IBDataSetMercad->Name = QStringLiteral("IBDataSetMercad");
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição da Mercadoria"), 300);
  IBTransactionAux = new TIBTransaction(this);
  IBTransactionAux->Name = QStringLiteral("IBTransactionAux");
  DefineOpcoes(IBTransactionAux, kTransacaoTrabalho);
  // With no DataModule1, the auxiliary transaction is left without a default database.
  if (DataModule1) IBTransactionAux->SetDefaultDatabase(DataModule1->IBDatabase1);
  montaPesquisa();
  montaItens();
  montaMercadoria();
  montaPartes();
  // These hooks are set only after every part exists, because the handlers call into Itens, Abas
  // and Gravacao.
  IBDataSetMercad->AfterScroll = [this](TDataSet* ds) { IBDataSetMercadAfterScroll(ds); };
  IBDataSetMercad->AfterEdit = [this](TDataSet* ds) { IBDataSetMercadAfterEdit(ds); };
  resize(1000, 660);
}

// The items' grid and box under the goods list.
void TFormMercadorias::montaItens() {
  // The items part reads through the form's auxiliary transaction, not the frame's.
  Itens = new TItensMercadoria(this, IBTransactionAux);
  // The goods list gets the larger share of the column's height.
  Principal()->setStretchFactor(DBGrid1, 3);
  // The items' grid goes right under the goods list, and its item box goes under the grid, so the
  // column reads goods, items, item.
  Principal()->insertWidget(Principal()->indexOf(DBGrid1) + 1, Itens->DBGrid2, 2);
  Principal()->insertWidget(Principal()->indexOf(Itens->DBGrid2) + 1, Itens->GroupBoxItem);
}

// The history pages after the goods' own, the parts that act on a post or a
// delete, and the goods' column on the right: their fields, the navigator
// under them and the goods' buttons, so that the list's column stays narrow.
void TFormMercadorias::montaPartes() {
  // The history pages are added to the PageControl1 made in montaMercadoria. They are handed Itens
  // so they can follow the current item.
  Abas = new TAbasMercadoria(this, PageControl1, Itens);
  Gravacao = new TGravacaoMercadoria(this, IBTransactionAux);
  Documentos = new TDocumentosMercadoria(this, IBTransactionAux);
  auto* coluna = new QVBoxLayout;
  coluna->addWidget(GroupBoxMercad, 1);
  // The navigator row is taken out of the main column and detached before it is added to the new
  // column. A layout can have only one parent.
  Principal()->removeItem(LinhaNavegador());
  LinhaNavegador()->setParent(nullptr);
  coluna->addLayout(LinhaNavegador());
  coluna->addLayout(LinhaDeBotoes({Abas->BitBtnConsultarEstoque, Documentos->BitBtnPedCompra}));
  Lateral()->addLayout(coluna);
  // Page changes are routed to the history part, which loads what the chosen page shows.
  PageControl1->OnChange = [this](TObject* s) { Abas->PageControl1Change(s); };
  // Every move in the items' grid tells the history pages to follow the new item.
  Itens->IBDataSetItens->AfterScroll = [this](TDataSet*) { Abas->ItemMudou(); };
}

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
  // The brand pair's query gets its own name; the group pair's query keeps the one CriaParPesquisa
  // gave it.
  marca.Query->Name = QStringLiteral("IBQueryPesqMarcas");
  // Codes are short; the names take the rest of the row.
  for (TJvDBSearchEdit* codigo : {EditGrEstPesq, EditMarcaPesq}) LayoutCampos::Largura(codigo, 6);

  EditReferPesq = CriaEdit(this, QStringLiteral("EditReferPesq"), {.Largura = 16, .Maximo = 20, .Maiusculas = true});
  CheckBoxParteRef = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteRef"), QStringLiteral("pesq. parte"));
  EditDescriPesq = CriaEdit(this, QStringLiteral("EditDescriPesq"), {.Largura = 16, .Maximo = 40, .Maiusculas = true});
  CheckBoxParteDescr = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteDescr"), QStringLiteral("pesq. parte"), true);
  // The barcode box takes at most 14 characters, and so does the internal code box below it.
  EditCodBarPesq = CriaEdit(this, QStringLiteral("EditCodBarPesq"), {.Largura = 16, .Maximo = 14, .Maiusculas = true});
  CheckBoxPesqGtin = CriaCaixaMarcar(this, QStringLiteral("CheckBoxPesqGtin"), QStringLiteral("pesq. parte"), true);
  // This box is made with the same caption as the others and then relabelled.
  CheckBoxPesqGtin->SetText(QStringLiteral("pesq. GTIN"));
  EditCodItePesq = CriaEdit(this, QStringLiteral("EditCodItePesq"), {.Largura = 16, .Maximo = 14, .Maiusculas = true});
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
  // The panel goes at index 0 of the main column, above the goods list.
  Principal()->insertWidget(0, PanelPesquisa);

  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  EditCodBarPesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
  EditCodItePesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
}

// A click into the cost price lands there as Enter from "Usa Etiquetas:" does.
void TFormMercadorias::EditPreCusEnter(TObject*) {
  if (entrandoPreCus_) {
    entrandoPreCus_ = false;
    return;
  }
  entrandoPreCus_ = true;
  EditUsaEti->SetFocus();
  QCoreApplication::postEvent(EditUsaEti, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  QCoreApplication::postEvent(EditUsaEti, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}

// The texts are taken exactly as typed. Any trimming, or the test for an empty filter, is left to
// TFiltroMercadorias.
TFiltroMercadorias TFormMercadorias::Filtro() const {
  return {.Grupo = EditGrEstPesq->Text(), .Marca = EditMarcaPesq->Text(), .Refer = EditReferPesq->Text(),
          .ParteRef = CheckBoxParteRef->Checked(), .Descri = EditDescriPesq->Text(),
          .ParteDescr = CheckBoxParteDescr->Checked(), .CodBar = EditCodBarPesq->Text(),
          .PesqGtin = CheckBoxPesqGtin->Checked(), .CodIte = EditCodItePesq->Text()};
}

// Only the texts are cleared; the "pesq. parte" and GTIN boxes keep their state.
void TFormMercadorias::limpaPesquisa() {
  for (TEdit* e : {EditReferPesq, EditDescriPesq, EditCodBarPesq, EditCodItePesq}) e->SetText(QString());
  EditGrEstPesq->SetText(QString());
  EditMarcaPesq->SetText(QString());
}

// The frame's setup runs first. Then the goods and items are closed and the filters and margins
// are blanked, so the form opens with nothing listed.
void TFormMercadorias::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  PageControl1->SetActivePageIndex(0);
  IBDataSetMercad->Close();
  Itens->Fecha();
  limpaPesquisa();
  LabelMargem1->SetText(QString());
  LabelMargem2->SetText(QString());
}

void TFormMercadorias::BitBtnPesquisaClick(TObject*) {
  const TFiltroMercadorias f = Filtro();
  // An empty filter would list the whole register, so it needs an explicit Yes; any other answer
  // cancels.
  if (f.Vazio() && Mensagem(QStringLiteral("Deseja pesquisar todo o Cadastro de Mercadorias?\n\n"
                                           "(essa pesquisa pode ser um pouco demorada)"),
                            MB_YESNO + MB_ICONQUESTION) != IDYES)
    return;
  // A barcode and an internal code together are refused before any query runs.
  if (f.CodigosEmConflito()) {
    Mensagem(QStringLiteral("Não é possível informar Cód.Barras E Cód.Interno ao mesmo tempo"),
             MB_OK + MB_ICONWARNING);
    return;
  }
  Seleciona(PesquisaMercadorias(f));
  // When nothing is found, the scroll handler is run by hand so that the items are closed and the
  // margins blanked for the empty list.
  if (IBDataSetMercad->IsEmpty()) IBDataSetMercadAfterScroll(IBDataSetMercad);
  // This runs after Seleciona, once the current goods' items have been loaded through the scroll
  // handler, so the filter can place the items' grid.
  Itens->Localiza(f);
}

void TFormMercadorias::EditCodBarPesqExit(TObject*) {
  EditCodBarPesq->SetText(NormalizaCodigoBarras(EditCodBarPesq->Text()));
}

void TFormMercadorias::IBDataSetMercadAfterScroll(TDataSet* DataSet) {
  // The item's controls and grid are told once, when the new goods' items
  // are in, instead of going blank first.
  TIBDataSet* itens = Itens->IBDataSetItens;
  // Controls are disabled on the items dataset, so its grid and box repaint once with the new
  // goods' items instead of going blank first.
  itens->DisableControls();
  try {
    carregaMercadoria(DataSet);
  } catch (...) {
    itens->EnableControls();
    throw;
  }
  itens->EnableControls();
}

void TFormMercadorias::carregaMercadoria(TDataSet* DataSet) {
  // Everything is cleared before the early returns below, so an empty list, a closed list or a
  // null code leaves no stale items, pages or margins.
  Itens->Fecha();
  Abas->MercadoriaMudou();
  LabelMargem1->SetText(QString());
  LabelMargem2->SetText(QString());
  // The recording part is told about the cost even when the list is empty or closed. This call
  // comes before the checks.
  Gravacao->LembraCusto(DataSet);
  if (!DataSet->Active() || DataSet->IsEmpty()) return;
  const TField* codmer = DataSet->FieldByName(QStringLiteral("CODMER"));
  if (codmer->IsNull()) return;
  Itens->Carrega(codmer->AsInteger());
  const double custo = DataSet->FieldByName(QStringLiteral("PRECUS"))->AsFloat();
  const double venda = DataSet->FieldByName(QStringLiteral("PREVEN"))->AsFloat();
  // Both prices must be non-zero, or a division by zero would follow. With cost 70 and sale 100,
  // the markup is (100/70 − 1)·100 = 42.86, shown as "43%", and the margin is (1 − 70/100)·100 =
  // 30, shown as "30%".
  if (custo != 0 && venda != 0) {
    LabelMargem1->SetText(Percentual((venda / custo - 1) * 100));
    LabelMargem2->SetText(Percentual((1 - custo / venda) * 100));
  }
}

void TFormMercadorias::IBDataSet1BeforePost(TDataSet* DataSet) {
  // The frame's checks run before the recording part's.
  TFormCadastro::IBDataSet1BeforePost(DataSet);
  Gravacao->AntesDeGravar(DataSet);
}

void TFormMercadorias::IBDataSet1AfterPost(TDataSet* DataSet) {
  Gravacao->DepoisDeGravar(DataSet);  // before the commit: both or neither
  TFormCadastro::IBDataSet1AfterPost(DataSet);
  // After the save, the scroll handler runs again, so the items and margins reflect the stored
  // values.
  IBDataSetMercadAfterScroll(DataSet);
}

void TFormMercadorias::IBDataSet1BeforeDelete(TDataSet* DataSet) {
  TFormCadastro::IBDataSet1BeforeDelete(DataSet);
  // The recording part's checks run after the frame's, just before the row is deleted.
  Gravacao->AntesDeExcluir(DataSet);
}

void TFormMercadorias::carimba(TDataSet* DataSet, const char* data, const char* usuario) {
  // Without FormBib nothing is stamped, and the date and user fields keep their values.
  if (!FormBib) return;
  // The server's date is used when its text parses as a date; otherwise the machine's date is
  // used.
  const QDate hoje = StrToDateDef(FormBib->DataServidor, QDate::currentDate());
  DataSet->FieldByName(QLatin1String(data))->SetValue(hoje);
  DataSet->FieldByName(QLatin1String(usuario))->SetAsString(FormBib->Sigla);
}

void TFormMercadorias::IBDataSet1AfterInsert(TDataSet* DataSet) {
  TFormCadastro::IBDataSet1AfterInsert(DataSet);
  // A new row gets the creation stamp after the frame's own insert setup.
  carimba(DataSet, "DATCAD", "USUCAD");
}

// Every switch into edit mode re-stamps DATALT and USUALT with today and the current user.
void TFormMercadorias::IBDataSetMercadAfterEdit(TDataSet* DataSet) { carimba(DataSet, "DATALT", "USUALT"); }

// The brand's next reference, numbered by the database; saved with the goods.
// It goes on the goods shown or being typed: with none, nothing is numbered
// and no new goods is started.
void TFormMercadorias::BitBtnGeraReferClick(TObject*) {
  // With an empty list there is no row to write to, so no number is taken from the database.
  if (IBDataSetMercad->IsEmpty()) {
    Mensagem(QStringLiteral("Não há mercadoria escolhida: pesquise a mercadoria (ou inclua uma nova) para então gerar a "
                            "sua referência."),
             MB_OK + MB_ICONWARNING);
    return;
  }
  const TField* marca = IBDataSetMercad->FieldByName(QStringLiteral("MARCA"));
  // A null brand is passed as no brand at all.
  const qint64 numero =
      ProximaReferencia(IBTransactionAux, marca->IsNull() ? std::nullopt : std::optional<int>(marca->AsInteger()));
  // The reference is written into the edit buffer only. It reaches the table when the goods are
  // posted.
  IBDataSetMercad->Edit();
  // The number is padded with zeros to at least five digits: 42 becomes "00042", while 123456
  // stays whole.
  IBDataSetMercad->FieldByName(QStringLiteral("REFER"))->SetAsString(QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')));
}

void TFormMercadorias::FormClose(TObject* Sender, TCloseAction& Action) {
  TFormCadastro::FormClose(Sender, Action);
  // The static sender runs after the frame's close handling.
  TItensMercadoria::EnviaEtiquetas();
}

// The lists of the goods' lookup combos, read once when the form opens.
void TFormMercadorias::montaListas() {
  // The cast assumes Lista builds its data source over a TIBQuery. posicionaListas later calls
  // Locate on these queries.
  auto lista = [this](const QString& nome, const QString& sql) {
    TDataSource* ds = Lista(nome, sql);
    return std::pair{ds, static_cast<TIBQuery*>(ds->DataSet())};
  };
  auto [grest, qGrEst] = lista(QStringLiteral("GrEst"), QStringLiteral("select CODIGO, DESCRI,TIPETI from GREST order by DESCRI"));
  auto [marcas, qMarcas] = lista(QStringLiteral("Marcas"), QStringLiteral("select CODIGO, DESCRI from MARCAS order by DESCRI"));
  auto [tabtam, qTabTam] = lista(QStringLiteral("TabTam"), QStringLiteral("select CODIGO, DESCRI from TABTAM order by DESCRI"));
  auto [colecao, qColecao] = lista(QStringLiteral("Colecao"), QStringLiteral("select CODIGO, DESCRI from COLECOES order by DESCRI"));
  IBQueryGrEst = qGrEst;
  IBQueryMarcas = qMarcas;
  IBQueryTabTam = qTabTam;
  IBQueryColecao = qColecao;
  const QString codigo = QStringLiteral("CODIGO"), descri = QStringLiteral("DESCRI");
  // Each lookup shows DESCRI for the CODIGO held in the goods' field, 24 characters wide.
  ComboGrupo = Lookup(QStringLiteral("ComboGrupo"), QStringLiteral("GRUPO"), grest, codigo, descri, 24);
  ComboMarca = Lookup(QStringLiteral("ComboMarca"), QStringLiteral("MARCA"), marcas, codigo, descri, 24);
  ComboTabTam = Lookup(QStringLiteral("ComboTabTam"), QStringLiteral("TABTAM"), tabtam, codigo, descri, 24);
  ComboColecao = Lookup(QStringLiteral("ComboColecao"), QStringLiteral("COLECAO"), colecao, codigo, descri, 24);
}

void TFormMercadorias::montaMercadoria() {
  // The lookup combos must exist before the field rows and the tab order below refer to them.
  montaListas();
  // Made in their tab order; the rest are reached with the mouse only.
  EditGrupo = Edit(QStringLiteral("EditGrupo"), QStringLiteral("GRUPO"), 6);
  EditMarca = Edit(QStringLiteral("EditMarca"), QStringLiteral("MARCA"), 6);
  // Narrower than its 40 characters (it scrolls), so that the window fits 1024x768.
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"), 36);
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
  // Each of these boxes is forced to upper case, matching EditRefer above.
  for (TDBEdit* e : {EditUnid, EditCodTri, EditUsaEti, EditDesCom}) e->SetCharCase(ecUpperCase);
  for (TDBEdit* e : {EditUltRec, EditUltVen}) e->SetReadOnly(true);
  // Click-only widgets are left out of the tab order array below.
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnGeraRefer, EditDatCus, EditDatPre, EditUltRec, EditUltVen,
                                                    DBCheckBox15})
    w->setFocusPolicy(Qt::ClickFocus);
  EditPreCus->OnEnter = [this](TObject* s) { EditPreCusEnter(s); };
  LabelMargem1 = CriaLabel(this, QStringLiteral("LabelMargem1"), QString());
  LabelMargem2 = CriaLabel(this, QStringLiteral("LabelMargem2"), QString());

  GroupBoxMercad = CriaGrupo(this, QStringLiteral("GroupBoxMercad"), QStringLiteral(" M E R C A D O R I A "));
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  // The pages of the goods' own fields; the history pages follow them (TAbasMercadoria).
  TabPrincipal = CriaPagina(this, PageControl1, {}, QStringLiteral("Principal"));
  TabInfAdicionais = CriaPagina(this, PageControl1, {}, QStringLiteral("Inf. Adicionais"));
  Campos()
      .Linha(QStringLiteral("Grupo:"), {EditGrupo, ComboGrupo})
      .Linha(QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("Descrição:"), EditDescri)
      .Linha(QStringLiteral("Tab.Tam.:"), {EditTabTam, ComboTabTam})
      .Linha(QStringLiteral("Referência:"), EditRefer)
      .Linha(QString(), BitBtnGeraRefer)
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
  Campos().Layout()->setParent(nullptr);
  auto* principal = new QVBoxLayout(TabPrincipal);
  principal->addLayout(Campos().Layout());
  principal->addStretch();
  // This must come before the tab order, which uses the widgets built there, from EditObsRec
  // through DBMemo1.
  montaInfAdicionais();
  QWidget* ordem[] = {EditGrupo, ComboGrupo, EditMarca, ComboMarca, EditDescri, EditTabTam, ComboTabTam, EditRefer,
                      EditUnid, EditCodTri, EditUsaEti, EditPreCus, EditPreVen, EditDesCom, EditPreProAV, EditPreProAP,
                      EditObsRec, EditColecao, ComboColecao, EditCodNcm, EditPerSt, EditCest, DBMemo1};
  // Each widget is chained to the next: 23 widgets give 22 links, from EditGrupo through DBMemo1.
  for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
  auto* caixa = new QVBoxLayout(GroupBoxMercad);
  caixa->addWidget(PageControl1);
  // The frame sends focus to EditGrupo as the first field.
  PrimeiroCampo = EditGrupo;
  // The codes' masks go on the fields, which exist once the list is open.
  IBDataSetMercad->AfterOpen = [](TDataSet* ds) {
    // In the mask's second part, 0 stores the NCM without its dots, while 1 stores the CEST with
    // them.
    ds->FieldByName(QStringLiteral("CODNCM"))->EditMask = QStringLiteral("99\\.99\\.99\\.99;0;_");
    ds->FieldByName(QStringLiteral("CEST"))->EditMask = QStringLiteral("99\\.999\\.99;1;_");
  };
  // The lists of the group and the brand stand on the current goods' rows.
  DataSource1->OnDataChange = [this](TObject*, TField* campo) {
    if (!campo || campo->FieldName() == QLatin1String("GRUPO") || campo->FieldName() == QLatin1String("MARCA") ||
        campo->FieldName() == QLatin1String("TABTAM") || campo->FieldName() == QLatin1String("COLECAO"))
      posicionaListas();
  };
}

void TFormMercadorias::montaInfAdicionais() {
  EditObsRec = Edit(QStringLiteral("EditObsRec"), QStringLiteral("OBSREC"), 40);
  EditObsRec->SetCharCase(ecUpperCase);
  EditDatCad = Edit(QStringLiteral("EditDatCad"), QStringLiteral("DATCAD"), 10);
  EditUsuCad = Edit(QStringLiteral("EditUsuCad"), QStringLiteral("USUCAD"), 6);
  EditDatAlt = Edit(QStringLiteral("EditDatAlt"), QStringLiteral("DATALT"), 10);
  EditUsuAlt = Edit(QStringLiteral("EditUsuAlt"), QStringLiteral("USUALT"), 6);
  for (TDBEdit* e : {EditDatCad, EditUsuCad, EditDatAlt, EditUsuAlt}) {
    e->SetReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
  }
  EditColecao = Edit(QStringLiteral("EditColecao"), QStringLiteral("COLECAO"), 6);
  EditCodNcm = Edit(QStringLiteral("EditCodNcm"), QStringLiteral("CODNCM"), 12);
  EditPerSt = Calc(QStringLiteral("EditPerSt"), QStringLiteral("PERST"), QStringLiteral("0.00"), 6);
  // The percentage is capped at 99.
  EditPerSt->MaxValue = 99;
  EditCest = Edit(QStringLiteral("EditCest"), QStringLiteral("CEST"), 10);
  DBMemo1 = new TDBMemo(this);
  DBMemo1->Name = QStringLiteral("DBMemo1");
  DBMemo1->SetDataSource(DataSource1);
  DBMemo1->SetDataField(QStringLiteral("DESCRI2"));
  DBMemo1->SetScrollBars(ssVertical);
  DBMemo1->setFixedHeight(120);

  // Each call makes a new "por:" label, so the two rows below get two separate labels.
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

void TFormMercadorias::posicionaListas() {
  // Nothing is positioned while the goods list is closed or empty.
  if (!IBDataSetMercad->Active() || IBDataSetMercad->IsEmpty()) return;
  const std::pair<TIBQuery*, const char*> listas[] = {
      {IBQueryGrEst, "GRUPO"}, {IBQueryMarcas, "MARCA"}, {IBQueryTabTam, "TABTAM"}, {IBQueryColecao, "COLECAO"}};
  for (auto [lista, campo] : listas) {
    const TField* f = IBDataSetMercad->FieldByName(QLatin1String(campo));
    // Closed lists and null codes are skipped. If a code is not found, that list stays where it
    // was.
    if (lista->Active() && !f->IsNull()) lista->Locate(QStringLiteral("CODIGO"), f->AsInteger());
  }
}
