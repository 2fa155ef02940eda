// The receiving form's last steps: the colour and destination branch, the
// size grid, "CONFIRMAR ENTRADA", the packing lists and the buttons that
// take values handed over by the NF-e viewer.
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitBib.h"
#include "stock/FormMovimItem.h"
#include "stock/GradeRecebimento.h"
#include "stock/LancamentoRecebimento.h"
#include "stock/RepasseNFe.h"
#include "stock/UnitMovimEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QIcon>
#include <QImage>
#include <QStyle>

namespace {

// The class name looked up in the form factory registry; no viewer is linked here directly.
const QString VisualizadorNFe = QStringLiteral("TFormVisualizaNFe");

// Only the exact text "SIM" counts as yes; any other text counts as no.
bool Parametro(const char* chave) { return LeParametro(QString::fromUtf8(chave)) == QLatin1String("SIM"); }

}  // namespace

void TFormMovimEstoque::ligaGrade() {
  // The grid must exist first, because its confirm button and its hand-over buttons are wired
  // below.
  Grade = std::make_unique<TGradeRecebimento>(this, PanelQtdes, IBQueryCBs);
  BitBtnItemOK->OnClick = [this](TObject* Sender) { BitBtnItemOKClick(Sender); };
  Grade->BitBtnConfirmaMovimento->OnClick = [this](TObject* Sender) { BitBtnConfirmaMovimentoClick(Sender); };
  BitBtn5->OnClick = [this](TObject* Sender) { BitBtn5Click(Sender); };
  // The NF-e viewer is registered by the purchasing forms; a program built
  // without them keeps the button disabled.
  BitBtn5->SetEnabled(static_cast<bool>(FabricaRegistrada(VisualizadorNFe)));

  // The hand-over buttons carry no caption: an arrow from the invoice shows what they are.
  const QImage seta = style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16).toImage();
  // Slot 0 marks the form's own fields. The grid slots are numbered from 1, and BitBtnImportaClick
  // turns them back into an index with s − 1.
  const auto liga = [this, &seta](TBitBtn* botao, TBotaoRepasse tipo, int slot) {
    botao->OnClick = [this, tipo, slot](TObject*) { BitBtnImportaClick(tipo, slot); };
    botao->Glyph()->Assign(seta);
  };
  liga(BitBtnImportaRefer, TBotaoRepasse::Refer, 0);
  liga(BitBtnImportaMarca, TBotaoRepasse::Marca, 0);
  liga(BitBtnImportaDescri, TBotaoRepasse::Descri, 0);
  liga(BitBtnImportaUnid, TBotaoRepasse::Unid, 0);
  liga(BitBtnImportaCest, TBotaoRepasse::Cest, 0);
  liga(BitBtnImportaNcm, TBotaoRepasse::Ncm, 0);
  liga(BitBtnImportaPreCus, TBotaoRepasse::PreCus, 0);
  liga(BitBtnImportaNrNf, TBotaoRepasse::NrNf, 0);
  liga(BitBtnImportaDataNf, TBotaoRepasse::DataNf, 0);
  // Every grid slot gets three hand-over buttons: quantity, barcode and GTIN.
  for (int i = 0; i < SlotsGrade; ++i) {
    liga(Grade->BitBtnImportaQtde[i], TBotaoRepasse::Qtde, i + 1);
    liga(Grade->BitBtnImportaCodBar[i], TBotaoRepasse::CodBar, i + 1);
    liga(Grade->BitBtnImportaGtin[i], TBotaoRepasse::Gtin, i + 1);
  }
}

// ---------------------------------------------------------------------------
// Colour and destination branch

void TFormMovimEstoque::CarregaComplementos() {
  // The grid must hold the current goods before it loads their colours.
  Grade->SetCodMer(CodMer);
  MostraComplementos(ComboComple, Grade->CarregaComplementos());
}

// Hands the grid the sizes of the size table typed in EditTabTam; text that is not a number
// becomes table 0. A refusal puts the focus on the colour; otherwise the quantities are shown with
// the first one focused.
void TFormMovimEstoque::BitBtnItemOKClick(TObject*) {
  Grade->SetCodMer(CodMer);
  Grade->SetTamanhos(TamanhosDaTabela(IBQueryCBs, EditTabTam->Text().trimmed().toInt()));
  Grade->SetComplemento(ComboComple->Text());
  Grade->SetFilialDestino(EditFilDes->Text());
  if (!Grade->ConfirmaCorFilial()) {
    ComboComple->SetFocus();
    return;
  }
  PanelQtdes->SetVisible(true);
  Grade->EditQtde[0]->SetFocus();
}

// ---------------------------------------------------------------------------
// Posting

void TFormMovimEstoque::BitBtnConfirmaMovimentoClick(TObject*) {
  // The receipt is built from the form as it stands, with user and date taken from FormBib.
  TRecebimento r;
  r.CodMer = CodMer;
  r.Comple = ComboComple->Text();
  r.FilDes = EditFilDes->Text();
  r.PreCus = EditPreCus->Value();
  r.NfeNr = EditNfeNr->Text();
  r.NfeData = EditNfeData->Text();
  r.NfeFilial = EditNfeFilial->Text();
  r.Fornec = EditFornec->Text();
  r.Usuario = FormBib->Sigla;
  r.Data = FormBib->DataSistema;
  r.CalculaCustoMedio = Parametro("CALCULA CUSTO MEDIO");
  r.TipMov = TipoMovimento();
  // The steps are callbacks that ConfirmaEntrada calls back into this form, so it needs no access
  // to the form's controls.
  TPassosEntrada passos;
  passos.NfObrigatoria = Parametro("NR DA NF RECEBIMENTO OBRIG.");
  passos.DataObrigatoria = Parametro("DATA DA NF RECEBIMENTO OBRIG.");
  // A refusal on any field other than the invoice number puts the focus on the invoice date.
  passos.FocaRecusa = [this](TCampoRecebimento campo) {
    if (campo == TCampoRecebimento::NrNf)
      EditNfeNr->SetFocus();
    else
      EditNfeData->SetFocus();
  };
  passos.IncluiRomaneio = [this](const QList<TLinhaRecebida>& linhas) { incluiRecebimentoRomaneio(linhas); };
  passos.RecarregaCores = [this](const QStringList& cores) { MostraComplementos(ComboComple, cores); };
  passos.Finaliza = [this] { finalizaEntrada(); };
  ConfirmaEntrada(*Grade, IBSQLTrab, r, passos);
}

// The posted lines, with the stock and barcodes as they stand after the
// receipt, join the destination branch's packing list.
void TFormMovimEstoque::incluiRecebimentoRomaneio(const QList<TLinhaRecebida>& linhas) {
  const QString descricao =
      DescricaoRomaneio({EditDescri->Text(), ComboMarca->Text(), EditMarca->Text(), EditRefer->Text()});
  std::vector<TItemRomaneio> itens;
  // Each posted line becomes one packing-list item. All items carry the form's current cost and
  // sale price, not per-line prices.
  for (const TLinhaRecebida& l : linhas)
    itens.push_back({l.CodBar, l.Gtin, descricao, ComboComple->Text(), l.Tam, l.Qtde, l.Saldo, EditPreCus->Value(),
                     EditPreVen->Value()});
  // A destination text that FilialDestino does not resolve files the items under branch 0.
  Romaneios.Inclui(FilialDestino(EditFilDes->Text()).value_or(0), itens);
}

// Whether the posting succeeded or not: the goods read again and the focus
// moved by the company's rule; the invoice fields, the supplier,
// "Obs.Recebimento" and the destination branch stay for the next goods.
void TFormMovimEstoque::finalizaEntrada() {
  // Reading the goods again makes the last receipts shown include the one just posted.
  abreMercadoria();
  MostraUltimosRecebimentos();
  // The company setting chooses one of four endings; only ZeraTudo clears the goods fields.
  switch (FocoAposEntrada(FormBib->Cpodigaposentgrade)) {
    case TFocoAposEntrada::ZeraTudo: zeraTudo(); break;
    case TFocoAposEntrada::Referencia: EditRefer->SetFocus(); break;
    case TFocoAposEntrada::Filial: EditFilDes->SetFocus(); break;
    case TFocoAposEntrada::Complemento: ComboComple->SetFocus(); break;
  }
}

// Restores the same defaults a fresh goods gets: unit "PC", tax code "17", no CEST, no NCM, labels
// "S", prices 0. The focus then goes to the brand.
void TFormMovimEstoque::zeraTudo() {
  ComboComple->SetText(QString());
  for (TJvDBSearchEdit* e : {EditColecao, EditMarca, EditGrEst, EditTabTam}) e->SetText(QString());
  for (TJvDBSearchComboBox* c : {ComboColecao, ComboMarca, ComboGrEst, ComboTabTam}) c->SetItemIndex(-1);
  EditRefer->SetText(QString());
  EditDescri->SetText(QString());
  EditUnid->SetText(QStringLiteral("PC"));
  EditCodTri->SetText(QStringLiteral("17"));
  EditCest->SetText(QStringLiteral("00.000.00"));
  EditCodNcm->SetText(QStringLiteral("00000000"));
  EditUsaEti->SetText(QStringLiteral("S"));
  for (TJvCalcEdit* e : {EditPreCus, EditMargem, EditPreVen}) e->SetValue(0);
  EditMarca->SetFocus();
}

void TFormMovimEstoque::FormClose(TObject* Sender, TCloseAction& Action) {
  // The packing lists gathered during the session are offered for printing before the base close
  // runs.
  PerguntaImprimirRomaneios(this, Romaneios, OpcoesRomaneio, EditHistor->Text());
  TFormBase::FormClose(Sender, Action);
}

// ---------------------------------------------------------------------------
// NF-e hand-over

void TFormMovimEstoque::BitBtn5Click(TObject*) {
  // The guard is repeated here, so a click does nothing if the viewer's factory is not registered.
  if (!FabricaRegistrada(VisualizadorNFe)) return;
  CriaFormulario(VisualizadorNFe, Application)->Show();
}

// Gives the hand-over one setter per field. RepassaNFe chooses which setter to call from the
// button kind and the slot.
void TFormMovimEstoque::BitBtnImportaClick(TBotaoRepasse botao, int slot) {
  TDestinoRepasseNFe destino;
  destino.Refer = [this](const QString& t) { EditRefer->SetText(t); };
  destino.Descri = [this](const QString& t) { EditDescri->SetText(t); };
  destino.Unid = [this](const QString& t) { EditUnid->SetText(t); };
  destino.Cest = [this](const QString& t) { EditCest->SetText(t); };
  destino.CodNcm = [this](const QString& t) { EditCodNcm->SetText(t); };
  // The viewer hands over text; TextoParaValor turns it into the cost edit's numeric value.
  destino.PreCus = [this](const QString& t) { EditPreCus->SetValue(TextoParaValor(t)); };
  destino.NfeNr = [this](const QString& t) { EditNfeNr->SetText(t); };
  // The viewer writes dd/mm/yyyy; the edit holds dd/mm/yy.
  destino.NfeData = [this](const QString& t) { EditNfeData->SetText(DataCurta(t)); };
  destino.Qtde = [this](int s, const QString& t) { Grade->EditQtde[s - 1]->SetText(t); };
  destino.CodBar = [this](int s, const QString& t) { Grade->EditCodBar[s - 1]->SetText(t); };
  destino.Gtin = [this](int s, const QString& t) { Grade->EditGtin[s - 1]->SetText(t); };
  // A GTIN can also select the brand of the goods that already hold it.
  destino.MarcaDoGtin = [this](const QString& gtin) { marcaDoGtin(gtin); };
  RepassaNFe(botao, destino, slot);
}
