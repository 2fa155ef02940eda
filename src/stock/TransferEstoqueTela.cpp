// The transfer window's panels, controls and events, and its mode buttons.
#include "stock/UnitTransferEstoque.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

namespace {

// Compared with the automatic-transfer parameter, which counts as on only for this exact text.
const QString Sim = QStringLiteral("SIM");

// Creates a radio button owned by dono, with the given object name and caption; the caller places
// it in a layout.
TRadioButton* Radio(TComponent* dono, const QString& nome, const QString& texto) {
  auto* r = new TRadioButton(dono);
  r->Name = nome;
  r->SetText(texto);
  return r;
}

}  // namespace

// Builds four field panels stacked on the left and the item grid with its actions on the right,
// then wires every event to the form's handlers through lambdas that capture this.
TFormTransferEstoque::TFormTransferEstoque(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormTransferEstoque");
  SetText(QStringLiteral("Transferência Entre Filiais"));
  // Room for every step, so the window keeps its size.
  SetClientWidth(770);
  SetClientHeight(600);
  // With KeyPreview the form receives key presses before the focused control, which is how
  // FormKeyDown sees them.
  KeyPreview = true;

  PanelTipo = CriaPainelMovim(this, QStringLiteral("PanelTipo"));
  RadioButtonEnvio = Radio(this, QStringLiteral("RadioButtonEnvio"), QStringLiteral("Envio"));
  RadioButtonReceb = Radio(this, QStringLiteral("RadioButtonReceb"), QStringLiteral("Recebimento"));
  RadioButtonEnvioReceb = Radio(this, QStringLiteral("RadioButtonEnvioReceb"), QStringLiteral("Envio e Recebimento"));
  EditNrRomaneio = CriaEditMovim(this, QStringLiteral("EditNrRomaneio"), 14, 15);
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
  // LayoutCampos adds rows of label and controls. UltimoRotulo returns the label of the last row
  // added, so it must be read before the next Linha call.
  LayoutCampos tipo(this);
  tipo.Linha(QString(), {RadioButtonEnvio, RadioButtonReceb, RadioButtonEnvioReceb})
      .Linha(QStringLiteral("LabelNrRomaneio"), QStringLiteral("Nr. Romaneio:"), {EditNrRomaneio, BitBtn1});
  // This label is kept so the mode buttons can show and hide it together with EditNrRomaneio.
  LabelNrRomaneio = tipo.UltimoRotulo();
  PanelTipo->setLayout(tipo.Layout());

  PanelPesq = CriaPainelMovim(this, QStringLiteral("PanelPesq"));
  EditLojaOrigem = CriaEditMovim(this, QStringLiteral("EditLojaOrigem"), DigitosFilial, 6);
  EditNomeOrigem = CriaEditInformativo(this, QStringLiteral("EditNomeOrigem"), 30);
  EditLojaDestino = CriaEditMovim(this, QStringLiteral("EditLojaDestino"), DigitosFilial, 6);
  EditNomeDestino = CriaEditInformativo(this, QStringLiteral("EditNomeDestino"), 30);
  EditTranspPor = CriaEditMovim(this, QStringLiteral("EditTranspPor"), 40, 40);
  EditSolicPor = CriaEditMovim(this, QStringLiteral("EditSolicPor"), 40, 40);
  EditCodBar = CriaEditMovim(this, QStringLiteral("EditCodBar"), 14, 15);
  EditCodBar->Tag = 1;
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Pesquisar pelo Código de Barras / GTIN"));
  // The brand search comes back as a linked query, data source, edit and combo, each stored in its
  // own field.
  const ParPesquisa marcas = CriaPesquisaMarca(this);
  IBQueryMarcas = marcas.Query;
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  ComboMarca = marcas.Combo;
  EditRefer = CriaEditMovim(this, QStringLiteral("EditRefer"), 20, 20, true);
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  LayoutCampos pesq(this);
  pesq.Linha(QStringLiteral("LabelLojaOrigem"), QStringLiteral("Filial de Origem:"), {EditLojaOrigem, EditNomeOrigem})
      .Linha(QStringLiteral("LabelLojaDestino"), QStringLiteral("Filial de Destino:"), {EditLojaDestino, EditNomeDestino})
      .Linha(QStringLiteral("LabelTranspPor"), QStringLiteral("Transportado por:"), {EditTranspPor});
  // Read right after its row and before the "Solicitado por" row is added, since UltimoRotulo
  // would otherwise return the later label.
  LabelTranspPor = pesq.UltimoRotulo();
  pesq.Linha(QStringLiteral("LabelSolicPor"), QStringLiteral("Solicitado por:"), {EditSolicPor});
  LabelSolicPor = pesq.UltimoRotulo();
  pesq.Linha(QStringLiteral("LabelCodBar"), QStringLiteral("Cód.Barras/GTIN:"), {EditCodBar, BitBtn2})
      .Linha(QStringLiteral("LabelMarca"), QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("LabelRefer"), QStringLiteral("Referência:"), {EditRefer, BitBtnConfirmaMercad});
  PanelPesq->setLayout(pesq.Layout());

  PanelCompTam = CriaPainelMovim(this, QStringLiteral("PanelCompTam"));
  EditDescri = CriaEditInformativo(this, QStringLiteral("EditDescri"), 40);
  EditPrecoCusto = CriaEditInformativo(this, QStringLiteral("EditPrecoCusto"), 10);
  EditPrecoVenda = CriaEditInformativo(this, QStringLiteral("EditPrecoVenda"), 10);
  ComboComple = CriaLista(this, QStringLiteral("ComboComple"), {}, -1, {.Editavel = true, .Maximo = 20, .Largura = 22});
  EditTam = CriaEditMovim(this, QStringLiteral("EditTam"), 4, 5, true);
  BitBtnConfirmaItem = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaItem"), QStringLiteral("Confirmar Item"));
  LayoutCampos item(this);
  item.Linha(QStringLiteral("LabelDescri"), QStringLiteral("Descrição:"), {EditDescri})
      .Linha(QStringLiteral("LabelPrecoCusto"), QStringLiteral("Preço de Custo:"), {EditPrecoCusto})
      .Linha(QStringLiteral("LabelPrecoVenda"), QStringLiteral("Preço de Venda:"), {EditPrecoVenda})
      .Linha(QStringLiteral("LabelComple"), QStringLiteral("Complemento:"), {ComboComple})
      .Linha(QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"), {EditTam, BitBtnConfirmaItem});
  PanelCompTam->setLayout(item.Layout());

  PanelLancamento = CriaPainelMovim(this, QStringLiteral("PanelLancamento"));
  EditQtde = CriaEditQtde(this);
  EditQtdeOrigem = CriaEditInformativo(this, QStringLiteral("EditQtdeOrigem"), 10);
  EditQtdeDestino = CriaEditInformativo(this, QStringLiteral("EditQtdeDestino"), 10);
  BitBtnConfirmaSaida = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaSaida"), QStringLiteral("Confirmar Lançamento"));
  LayoutCampos lancamento(this);
  lancamento.Linha(QStringLiteral("LabelQtde"), QStringLiteral("Quantidade:"), {EditQtde})
      .Linha(QStringLiteral("LabelQtdeOrigem"), QStringLiteral("Qtde Origem:"), {EditQtdeOrigem})
      .Linha(QStringLiteral("LabelQtdeDestino"), QStringLiteral("Qtde Destino:"), {EditQtdeDestino})
      .Linha(QString(), BitBtnConfirmaSaida);
  PanelLancamento->setLayout(lancamento.Layout());

  linhas_ = GradeLinhas(this, {{"", 30}, {"Cód.Barras", 100}, {"Qtde", 60}}, 6);
  // Both grids come from the same GradeLinhas object kept in linhas_, which keeps them paired.
  StringGrid1 = linhas_.Grade();
  StringGrid2 = linhas_.Detalhes();
  LabelQtdeTotal = CriaLabel(this, QStringLiteral("LabelQtdeTotal"), QString());
  BitBtnConfTransf = CriaBitBtn(this, QStringLiteral("BitBtnConfTransf"), QStringLiteral("CONFIRMAR TRANSFERÊNCIA"));
  BitBtnCancLancto =
      CriaBitBtn(this, QStringLiteral("BitBtnCancLancto"), QStringLiteral("Eliminar Lançamento Selecionado"));

  const ComandosMovim comandos = CriaComandosMovim(this);
  IBSQLPesq = comandos.Pesq;
  IBSQLTrab = comandos.Trab;

  auto* esquerda = new QVBoxLayout;
  // Panels go from top to bottom in working order. The stretch holds them at the top when later
  // ones are hidden.
  for (TPanel* p : {PanelTipo, PanelPesq, PanelCompTam, PanelLancamento}) esquerda->addWidget(p);
  esquerda->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(StringGrid1, 1);
  direita->addWidget(LabelQtdeTotal);
  direita->addWidget(BitBtnConfTransf);
  direita->addWidget(BitBtnCancLancto);
  // Passing this makes the horizontal layout the form's own. The 3:2 stretch gives the field
  // panels more width than the grid.
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(esquerda, 3);
  principal->addLayout(direita, 2);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  RadioButtonEnvio->OnClick = [this](TObject* s) { RadioButtonEnvioClick(s); };
  RadioButtonReceb->OnClick = [this](TObject* s) { RadioButtonRecebClick(s); };
  RadioButtonEnvioReceb->OnClick = [this](TObject* s) { RadioButtonEnvioRecebClick(s); };
  PanelTipo->OnEnter = [this](TObject* s) { PanelTipoEnter(s); };
  PanelPesq->OnEnter = [this](TObject* s) { PanelPesqEnter(s); };
  PanelCompTam->OnEnter = [this](TObject* s) { PanelCompTamEnter(s); };
  EditLojaOrigem->OnChange = [this](TObject* s) { EditLojaOrigemChange(s); };
  EditLojaDestino->OnChange = [this](TObject* s) { EditLojaDestinoChange(s); };
  EditLojaOrigem->OnClick = [this](TObject* s) { EditLojaOrigemClick(s); };
  EditLojaDestino->OnClick = [this](TObject* s) { EditLojaDestinoClick(s); };
  for (TEdit* e : {EditLojaOrigem, EditLojaDestino, EditNrRomaneio})
    e->OnKeyPress = [](TObject*, QChar& k) { TeclaSoDigito(k); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  EditCodBar->OnKeyPress = [this](TObject* s, QChar& k) { EditCodBarKeyPress(s, k); };
  BitBtnConfirmaMercad->OnClick = [this](TObject* s) { BitBtnConfirmaMercadClick(s); };
  ComboComple->OnChange = [this](TObject* s) { ComboCompleChange(s); };
  EditTam->OnChange = [this](TObject* s) { EditTamChange(s); };
  BitBtnConfirmaItem->OnClick = [this](TObject* s) { BitBtnConfirmaItemClick(s); };
  BitBtnConfirmaSaida->OnClick = [this](TObject* s) { BitBtnConfirmaSaidaClick(s); };
  BitBtnCancLancto->OnClick = [this](TObject* s) { BitBtnCancLanctoClick(s); };
  BitBtnConfTransf->OnClick = [this](TObject* s) { BitBtnConfTransfClick(s); };
}

bool TFormTransferEstoque::TransferenciaAutomatica() const {
  // The parameter is read on each call, so ReiniciaModo follows its current value every time the
  // mode is reset.
  return LeParametro(QStringLiteral("TRANSFERENCIA AUTOMATICA")) == Sim;
}

TModoTransferencia TFormTransferEstoque::Modo() const {
  if (RadioButtonReceb->Checked()) return TModoTransferencia::Recebimento;
  if (RadioButtonEnvioReceb->Checked()) return TModoTransferencia::EnvioRecebimento;
  // With neither of the other two checked, the mode is Envio.
  return TModoTransferencia::Envio;
}

// The mode buttons as when the window opens: only "Envio e Recebimento" with
// automatic transfers, otherwise "Envio" and "Recebimento".
void TFormTransferEstoque::ReiniciaModo() {
  const bool automatica = TransferenciaAutomatica();
  RadioButtonEnvio->SetEnabled(!automatica);
  RadioButtonReceb->SetEnabled(!automatica);
  RadioButtonEnvioReceb->SetEnabled(automatica);
  TRadioButton* padrao = automatica ? RadioButtonEnvioReceb : RadioButtonEnvio;
  padrao->SetChecked(true);
  // The default button's handler is called directly, so the packing-list number is cleared and
  // hidden by code whichever default is chosen.
  RadioButtonEnvioClick(padrao);
  // Focus is set only while the window is showing, so a reset during creation does not try to
  // focus a hidden control.
  if (Showing()) padrao->SetFocus();
}

// Only the work panels are hidden. PanelTipo stays, so the user can pick a mode or a number again.
void TFormTransferEstoque::EscondePaineisDeTrabalho() {
  PanelPesq->SetVisible(false);
  PanelCompTam->SetVisible(false);
  PanelLancamento->SetVisible(false);
}

void TFormTransferEstoque::RadioButtonEnvioClick(TObject*) {
  // The number is cleared as well as hidden, so a value typed in Recebimento mode cannot carry
  // over into a send.
  EditNrRomaneio->SetText(QString());
  EditNrRomaneio->SetVisible(false);
  LabelNrRomaneio->SetVisible(false);
}

// Sending and receiving in one step needs no packing-list number, so it shares the Envio handling.
void TFormTransferEstoque::RadioButtonEnvioRecebClick(TObject* Sender) { RadioButtonEnvioClick(Sender); }

void TFormTransferEstoque::RadioButtonRecebClick(TObject*) {
  EditNrRomaneio->SetText(QString());
  EditNrRomaneio->SetVisible(true);
  LabelNrRomaneio->SetVisible(true);
  // The number field gets focus only when the window is visible, because receiving starts from the
  // packing-list number.
  if (Showing()) EditNrRomaneio->SetFocus();
}
