/*
 * Builds the goods-receipt search panel on the owner window and runs its searches. The constructor
 * creates the controls (monta), then the goods query, then a work transaction with its own
 * statement, and attaches the handlers last (liga). Each quick search (description, sale price,
 * barcode) fills the brand and reference and then calls Pesquisa. Pesquisa checks the two edits,
 * runs AbreMercadoria, and hands control back through the Encontrada, Cadastra or Desiste
 * callbacks. The description and price searches share the data module's lookup query, rewriting
 * its text each time before the lookup form is shown over it.
 */
#include "stock/PesquisaRecebimento.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/Consulta.h"
#include "shared/ExecutaBotao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitPesqMercad.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/PecasMovim.h"
#include "stock/RepasseNFe.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QPointer>

TPesquisaRecebimento::TPesquisaRecebimento(TComponent* dono) : dono_(dono) {
  // monta has to run first: liga, at the end, sets handlers on the controls it creates, and
  // Inicia, Marca and Zera read them.
  monta();
  IBQueryMercad = CriaQueryTrab(dono);
  IBQueryMercad->Name = QStringLiteral("IBQueryMercad");
  // One text for every brand and reference: each search runs the statement
  // the first one prepared.
  IBQueryMercad->SQL()->SetText(SqlMercadoria(0, QString()).Texto());
  // IBQueryAux works in this transaction of its own, apart from the one the goods query runs in.
  IBTransactionAux = CriaTransacaoTrab(dono);
  IBTransactionAux->Name = QStringLiteral("IBTransactionAux");
  IBQueryAux = CriaSQLTrab(dono, IBTransactionAux);
  IBQueryAux->Name = QStringLiteral("IBQueryAux");
  liga();
}

void TPesquisaRecebimento::monta() {
  PanelPesq = CriaPainel(dono_, QStringLiteral("PanelPesq"));
  ComboTipMov = CriaLista(dono_, QStringLiteral("ComboTipMov"), {});
  EditHistor = CriaEdit(dono_, QStringLiteral("EditHistor"), {.Largura = 30, .Maximo = 40, .Maiusculas = true});
  const ParPesquisa marca =
      CriaParPesquisa(dono_, QStringLiteral("Marca"),
                      {.tabela = QStringLiteral("MARCAS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")});
  EditMarca = marca.Edit;
  ComboMarca = marca.Combo;
  IBQueryMarcas = marca.Query;
  DataSourceMarcas = marca.DataSource;
  // The brand code takes at most five characters.
  EditMarca->SetMaxLength(5);
  LayoutCampos::Largura(EditMarca, 6);
  LayoutCampos::Largura(ComboMarca, 22);
  BitBtnImportaMarca = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::Marca), QString());
  EditRefer = CriaEdit(dono_, QStringLiteral("EditRefer"), {.Largura = 18, .Maximo = 17, .Maiusculas = true});
  BitBtnImportaRefer = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::Refer), QString());
  BitBtnPesqOK = CriaBitBtn(dono_, QStringLiteral("BitBtnPesqOK"), QStringLiteral("Pesquisar"));
  BitBtnGeraRefer = CriaBitBtn(dono_, QStringLiteral("BitBtnGeraRefer"), QStringLiteral("Gerar Nova Referência"));
  // Enter in these runs their search.
  EditPesqDescr = CriaEdit(dono_, QStringLiteral("EditPesqDescr"), {.Largura = 22, .Maximo = 40, .Maiusculas = true});
  EditPesqDescr->Tag = 1;
  BitBtnPesqDescr = CriaBitBtn(dono_, QStringLiteral("BitBtnPesqDescr"), QStringLiteral("Pesquisar"));
  EditPesqCodBar = CriaEdit(dono_, QStringLiteral("EditPesqCodBar"),
                            {.Largura = 15, .Maximo = 14, .Maiusculas = true, .ForaDaOrdem = true});
  EditPesqCodBar->Tag = 1;
  BitBtnPesqCodBar = CriaBitBtn(dono_, QStringLiteral("BitBtnPesqCodBar"), QStringLiteral("Pesquisar"));
  // Tab passes over the search buttons; a click or Enter in their edits runs the search.
  BitBtnPesqCodBar->SetTabStop(false);
  EditPesqPreVen = CriaCalc(dono_, QStringLiteral("EditPesqPreVen"), {.Largura = 10});
  BitBtnPesqPreVen = CriaBitBtn(dono_, QStringLiteral("BitBtnPesqPreVen"), QStringLiteral("Pesquisar"));
  BitBtnPesqPreVen->SetTabStop(false);

  // Rows are laid out top-down in call order; the empty label leaves the new-reference button's
  // row without a caption.
  LayoutCampos campos(dono_);
  campos.Linha(QStringLiteral("Tipo de Entrada:"), ComboTipMov)
      .Linha(QStringLiteral("Obs.Recebimento:"), EditHistor)
      .Linha(QStringLiteral("Marca:"), {EditMarca, ComboMarca, BitBtnImportaMarca})
      .Linha(QStringLiteral("Referência:"), {EditRefer, BitBtnImportaRefer, BitBtnPesqOK})
      .Linha(QString(), BitBtnGeraRefer)
      .Linha(QStringLiteral("ou pesquisar por marca e descrição:"), {EditPesqDescr, BitBtnPesqDescr})
      .Linha(QStringLiteral("ou pesquisar pelo cód.barras/GTIN:"), {EditPesqCodBar, BitBtnPesqCodBar})
      .Linha(QStringLiteral("ou pesquisar pelo preço de venda:"), {EditPesqPreVen, BitBtnPesqPreVen});
  PanelPesq->setLayout(campos.Layout());
}

void TPesquisaRecebimento::liga() {
  // Clicking into these selects their whole text.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{EditRefer, EditMarca})
    e->OnClick = [e](TObject*) { e->SelectAll(); };
  // Leaving the name list keeps the pair in step as choosing in it does.
  ComboMarca->OnExit = ComboMarca->OnSelect;
  BitBtnPesqOK->OnClick = [this](TObject*) { Pesquisa(); };
  BitBtnGeraRefer->OnClick = [this](TObject*) { geraReferencia(); };
  BitBtnPesqDescr->OnClick = [this](TObject*) { pesquisaDescricao(); };
  // Setting Key to 0 consumes the Enter, so the edit never receives it as a character.
  EditPesqDescr->OnKeyPress = [this](TObject*, QChar& Key) {
    if (Key != QChar(13)) return;
    Key = QChar(0);
    pesquisaDescricao();
  };
  BitBtnPesqCodBar->OnClick = [this](TObject*) { pesquisaCodigoBarras(); };
  // TeclaSoDigito only drops printable non-digits, so Enter passes on to OnKeyDown, which takes it
  // there and zeroes it.
  EditPesqCodBar->OnKeyPress = [](TObject*, QChar& Key) { TeclaSoDigito(Key); };
  EditPesqCodBar->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
    if (Key != VK_RETURN) return;
    Key = 0;
    pesquisaCodigoBarras();
  };
  // On leaving the edit, the typed code is replaced by NormalizaCodigoBarras of it.
  EditPesqCodBar->OnExit = [this](TObject*) { EditPesqCodBar->SetText(NormalizaCodigoBarras(EditPesqCodBar->Text())); };
  BitBtnPesqPreVen->OnClick = [this](TObject*) { pesquisaPreco(); };
}

// The type list is cleared before the two entries are added, so repeated calls never duplicate
// them; index 0 makes TipoMovimento give 11.
void TPesquisaRecebimento::Inicia() {
  EditMarca->SetText(QString());
  ComboMarca->SetItemIndex(-1);
  ComboTipMov->Items()->Clear();
  ComboTipMov->Items()->Add(QStringLiteral("Recebimento de Mercadorias"));
  ComboTipMov->Items()->Add(QStringLiteral("Outras Entradas"));
  ComboTipMov->SetItemIndex(0);
}

// Index 1 ("Outras Entradas") gives 19; index 0, and also -1 with nothing chosen, gives 11.
int TPesquisaRecebimento::TipoMovimento() const { return ComboTipMov->ItemIndex() == 1 ? 19 : 11; }

std::optional<int> TPesquisaRecebimento::Marca() const {
  bool numero = false;
  // toInt fails on empty or non-numeric text: "12" gives 12, while "" or "AB" gives no value; "0"
  // still gives 0.
  const int marca = EditMarca->Text().trimmed().toInt(&numero);
  return numero ? std::optional<int>(marca) : std::nullopt;
}

QString TPesquisaRecebimento::NomeMarca() const {
  // An empty name comes back when the brand query is closed or holds no row; otherwise the trimmed
  // DESCRI of its current row is returned.
  if (!IBQueryMarcas->Active() || IBQueryMarcas->IsEmpty()) return {};
  return IBQueryMarcas->FieldByName(QStringLiteral("DESCRI"))->AsString().trimmed();
}

// Zera leaves the entry type and the receipt note as they are.
void TPesquisaRecebimento::Zera() {
  EditMarca->SetText(QString());
  ComboMarca->SetItemIndex(-1);
  EditRefer->SetText(QString());
}

// ---------------------------------------------------------------------------
// Brand and reference

bool TPesquisaRecebimento::AbreMercadoria() {
  // The query is closed before the parameters are bound, so Open reruns the statement text set in
  // the constructor. A brand that is not a number binds 0.
  IBQueryMercad->Close();
  SqlMercadoria(Marca().value_or(0), EditRefer->Text()).Liga(IBQueryMercad->Params());
  IBQueryMercad->Open();
  return !IBQueryMercad->IsEmpty();
}

void TPesquisaRecebimento::Pesquisa() {
  // The reference is checked trimmed here but untrimmed below. " AB" passes this check and is then
  // refused for its leading blank.
  if (!Marca() || EditRefer->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Por favor informe Marca e Referência"), 48);
    EditMarca->SetFocus();
    return;
  }
  if (EditRefer->Text().startsWith(QLatin1Char(' '))) {
    Mensagem(QStringLiteral("A referência não pode começar por espaço"), 48);
    EditRefer->SetFocus();
    return;
  }
  if (AbreMercadoria()) {
    // Each callback is optional; one left unset makes its outcome do nothing.
    if (Encontrada) Encontrada();
    return;
  }
  // Only IDYES leads to Cadastra. Any other answer calls Desiste and puts the focus back on the
  // brand.
  if (Mensagem(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), 36) == IDYES) {
    if (Cadastra) Cadastra();
  } else {
    if (Desiste) Desiste();
    EditMarca->SetFocus();
  }
}

std::optional<int> TPesquisaRecebimento::marcaObrigatoria() {
  const auto marca = Marca();
  if (marca) return marca;
  Mensagem(QStringLiteral("É obrigatório informar a Marca!"), 64);
  EditMarca->SetFocus();
  return std::nullopt;
}

void TPesquisaRecebimento::geraReferencia() {
  const auto marca = marcaObrigatoria();
  if (!marca) return;
  // When ExecutaBotao reports failure, the reference is emptied. Pesquisa still runs and then
  // stops at "Por favor informe Marca e Referência".
  if (!ExecutaBotao(nullptr, [&] { EditRefer->SetText(NovaReferencia(IBQueryAux, *marca)); }))
    EditRefer->SetText(QString());
  Pesquisa();
}

// ---------------------------------------------------------------------------
// The quick searches

bool TPesquisaRecebimento::escolheNaPesquisa(const TSql& sql) {
  // The data module's query is shared: its statement text and parameters are replaced on every
  // call.
  TIBQuery* q = DataModule1->IBQueryPesqMercad;
  q->Close();
  q->SQL()->SetText(sql.Texto());
  sql.Liga(q->Params());
  q->Open();
  if (q->IsEmpty()) {
    Mensagem(QStringLiteral("Descrição Não Encontrada!"), 64);
    return false;
  }
  // The QPointer turns null if the form is destroyed during ShowModal, so Tag is read and Release
  // called only while it still exists.
  QPointer<TFormPesqMercad> pesquisa = NewForm<TFormPesqMercad>(dono_);
  pesquisa->ShowModal();
  const bool escolheu = pesquisa && pesquisa->Tag == 1;
  if (pesquisa) pesquisa->Release();
  return escolheu;
}

void TPesquisaRecebimento::pesquisaDescricao() {
  const auto marca = marcaObrigatoria();
  if (!marca) return;
  // The brand is checked first, so with no brand the brand message appears even when the
  // description is empty.
  if (EditPesqDescr->Text().trimmed().isEmpty()) return;
  const QString descricao = TextoDoFiltro(EditPesqDescr->Text(), QStringLiteral("Descrição"));
  if (!escolheNaPesquisa(SqlPesquisaDescricao(*marca, descricao))) return;
  TIBQuery* q = DataModule1->IBQueryPesqMercad;
  // Only the reference comes from the chosen row; the typed brand is kept.
  EditRefer->SetText(q->FieldByName(QStringLiteral("REFER"))->AsString());
  q->Close();
  Pesquisa();
}

void TPesquisaRecebimento::pesquisaPreco() {
  // A figure beyond what a price can be is refused naming what was typed.
  if (EditPesqPreVen->AsCurrency() == Currency()) return;
  if (!escolheNaPesquisa(SqlPesquisaPreco(PrecoEmCentavos(EditPesqPreVen->AsCurrency())))) return;
  TIBQuery* q = DataModule1->IBQueryPesqMercad;
  // A zero price returned above; otherwise both brand and reference come from the chosen row,
  // replacing whatever was typed.
  EditMarca->SetText(q->FieldByName(QStringLiteral("MARCA"))->AsString().trimmed());
  EditRefer->SetText(q->FieldByName(QStringLiteral("REFER"))->AsString());
  q->Close();
  Pesquisa();
}

void TPesquisaRecebimento::pesquisaCodigoBarras() {
  const QString codigo = EditPesqCodBar->Text();
  if (codigo.trimmed().isEmpty()) return;
  const auto achada = MercadoriaDoCodigoBarras(DataModule1->IBDatabase1, codigo);
  if (!achada) {
    Mensagem(QStringLiteral("Código de Barras Não Encontrado!"), 64);
    return;
  }
  // The comparison uses the untrimmed brand text. An empty brand edit takes the found brand
  // silently; a filled one asks, and any answer but IDYES leaves both edits unchanged.
  if (achada->Marca != EditMarca->Text()) {
    if (!EditMarca->Text().trimmed().isEmpty() &&
        Mensagem(QStringLiteral("Mercadoria de outra marca, OK?"), 36) != IDYES)
      return;
    EditMarca->SetText(achada->Marca);
  }
  EditRefer->SetText(achada->Refer);
  Pesquisa();
}

void TPesquisaRecebimento::MarcaDoGtin(const QString& gtin) {
  // Exactly one brand is written into the edit; none, or more than one, leaves the edit untouched
  // after a message. No search follows.
  const QStringList marcas = MarcasDoGtin(DataModule1->IBDatabase1, gtin);
  if (marcas.isEmpty()) {
    Mensagem(QStringLiteral("Nenhuma mercadoria com o GTIN %1: a Marca não foi importada!").arg(gtin), MB_ICONEXCLAMATION);
    return;
  }
  if (marcas.size() > 1) {
    Mensagem(QStringLiteral("Mercadorias de mais de uma marca com o GTIN %1: a Marca não foi importada!").arg(gtin),
             MB_ICONEXCLAMATION);
    return;
  }
  EditMarca->SetText(marcas.first());
}
