/*
 * Builds the one-item posting window and carries it from search to movement. The constructor lays
 * out four panels through LayoutCampos builders. Three of these builders are kept as members, so
 * derived forms can add rows to them. A barcode search or a brand/reference search stores the
 * found goods through mostraMercadoria, shows the item panel and calls the derived
 * MercadoriaEncontrada. MovimentoDigitado then checks the item, the quantity and the branch, in
 * that order, and builds the TMovimentoManual. The mantemItem_ flag keeps the item panel shown
 * while focus is moved in code.
 */
#include "stock/FormMovimItem.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

TFormMovimItem::TFormMovimItem(TComponent* Owner) : TFormBase(Owner) {
  SetClientWidth(560);
  KeyPreview = true;

  PanelPesq = CriaPainel(this, QStringLiteral("PanelPesq"));
  EditFilial = CriaEdit(this, QStringLiteral("EditFilial"), {.Largura = 6, .Maximo = DigitosFilial});
  // The header builder is kept so that CampoCabecalho and CamposTipoEHistorico can add rows after
  // the branch line.
  cabecalho_ = std::make_unique<LayoutCampos>(this);
  cabecalho_->Linha(QStringLiteral("LabelFilial"), QStringLiteral("Filial:"), {EditFilial});
  PanelPesq->setLayout(cabecalho_->Layout());

  PanelCodBar = CriaPainel(this, QStringLiteral("PanelCodBar"));
  EditCodBar = CriaEdit(this, QStringLiteral("EditCodBar"), {.Largura = 15, .Maximo = 14, .Maiusculas = true});
  EditCodBar->Tag = 1;
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar pelo Código de Barras ou GTIN"));
  codigoBarras_ = std::make_unique<LayoutCampos>(this);
  codigoBarras_->Linha(QStringLiteral("LabelCodBar"), QStringLiteral("Código de Barras:"), {EditCodBar, BitBtn1});
  PanelCodBar->setLayout(codigoBarras_->Layout());

  PanelMarca = CriaPainel(this, QStringLiteral("PanelMarca"));
  const ParPesquisa marcas = CriaPesquisaMarca(this);
  IBQueryMarcas = marcas.Query;
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  ComboMarca = marcas.Combo;
  EditRefer = CriaEdit(this, QStringLiteral("EditRefer"), {.Largura = 20, .Maximo = 20, .Maiusculas = true});
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  // No member keeps this builder, so no later call adds rows to the brand panel.
  LayoutCampos marca(this);
  marca.Linha(QStringLiteral("LabelMarca"), QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("LabelRefer"), QStringLiteral("e Referência:"), {EditRefer, BitBtnConfirmaMercad});
  PanelMarca->setLayout(marca.Layout());

  PanelCompTam = CriaPainel(this, QStringLiteral("PanelCompTam"));
  EditDescri = CriaEdit(this, QStringLiteral("EditDescri"), {.Maximo = 60, .SomenteLeitura = true, .ForaDaOrdem = true});
  ComboComple = CriaLista(this, QStringLiteral("ComboComple"), {}, -1,
                          {.Editavel = true, .Maximo = 20, .Maiusculas = true, .Largura = 22});
  EditTam = CriaEdit(this, QStringLiteral("EditTam"), {.Largura = 5, .Maximo = 4, .Maiusculas = true});
  EditQtde = CriaNumero(this, QStringLiteral("EditQtde"), {.Decimais = 3, .Largura = 10, .ZeroVazio = true});
  // No stock posting takes a negative quantity: the minus sign is not typed.
  EditQtde->SetHasMinValue(true);
  EditQtde->SetMinValue(0);
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QString());
  ConferemFilial << BitBtnConfirma;
  item_ = std::make_unique<LayoutCampos>(this);
  item_->Linha(QStringLiteral("LabelDescri"), QStringLiteral("Mercadoria:"), {EditDescri})
      .Linha(QStringLiteral("LabelComple"), QStringLiteral("Complemento/Cor:"), {ComboComple})
      .Linha(QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"), {EditTam});
  PanelCompTam->setLayout(item_->Layout());

  // One call supplies the read statement, the work transaction and the work statement together.
  const ComandosMovim comandos = CriaComandosMovim(this);
  IBSQLPesq = comandos.Pesq;
  IBTransactionTrab = comandos.Transacao;
  IBSQLTrab = comandos.Trab;

  principal_ = new QVBoxLayout(this);
  principal_->addWidget(PanelPesq);
  principal_->addWidget(PanelCodBar);
  principal_->addWidget(PanelMarca);
  principal_->addWidget(PanelCompTam);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  EditCodBar->OnKeyPress = [this](TObject* Sender, QChar& Key) { EditCodBarKeyPress(Sender, Key); };
  BitBtnConfirmaMercad->OnClick = [this](TObject* Sender) { BitBtnConfirmaMercadClick(Sender); };
  EditFilial->OnExit = [this](TObject* Sender) { EditFilialExit(Sender); };
  EditFilial->OnClick = [this](TObject* Sender) { EditFilialClick(Sender); };
  // Entering any of the three search panels can hide the item panel through PainelPesquisaEnter.
  // The item panel itself is not in this list.
  for (TPanel* p : {PanelPesq, PanelCodBar, PanelMarca})
    p->OnEnter = [this](TObject* Sender) { PainelPesquisaEnter(Sender); };
}

TFormMovimItem::~TFormMovimItem() = default;

void TFormMovimItem::CampoCabecalho(const QString& rotulo, QWidget* campo) { cabecalho_->Linha(rotulo, campo); }

void TFormMovimItem::CamposTipoEHistorico(const QString& rotuloTipo, TComboBox*& tipo, TEdit*& historico) {
  tipo = CriaLista(this, QStringLiteral("ComboTipMov"), {});
  historico = CriaEdit(this, QStringLiteral("EditHistor"), {.Maximo = 40});
  CampoCabecalho(rotuloTipo, tipo);
  CampoCabecalho(QStringLiteral("Histórico:"), historico);
}

void TFormMovimItem::CampoCodigoBarras(const QString& rotulo, QWidget* campo) { codigoBarras_->Linha(rotulo, campo); }

void TFormMovimItem::CampoItem(const QString& rotulo, QWidget* campo) { item_->Linha(rotulo, campo); }

void TFormMovimItem::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditFilial->SetText(FormBib ? FormBib->Filial : QString());
  // Clears the brand pair and leaves no brand selected.
  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  ComboMarca->SetItemIndex(-1);
  // The confirm button closes the item panel's rows.
  item_->Linha(QString(), BitBtnConfirma);
  // The item panel stays hidden until a search finds goods. Focus starts on the barcode edit.
  PanelCompTam->SetVisible(false);
  SetActiveControl(EditCodBar);
}

void TFormMovimItem::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormMovimItem::Aviso(const QString& texto, int flags) { Mensagem(texto, flags); }

// Only parses the text through FilialManual. It does not look the branch up in the database;
// FilialConferida does that.
std::optional<int> TFormMovimItem::Filial() const { return FilialManual(EditFilial->Text()); }

std::optional<int> TFormMovimItem::FilialConferida() {
  // An empty refusal means the branch passed. Otherwise the text is the message to show.
  const QString recusa = RecusaFilial(IBSQLPesq, EditFilial->Text());
  if (recusa.isEmpty()) return Filial();
  Mensagem(recusa, 48);
  // The item typed stays for the confirmation once the branch is corrected.
  mantemItem_ = true;
  // Focusing the branch edit enters the header panel, whose OnEnter would hide the item panel. The
  // flag set around this call prevents that.
  EditFilial->SetFocus();
  mantemItem_ = false;
  return std::nullopt;
}

void TFormMovimItem::EditFilialExit(TObject*) { ConfereFilialAoSair(IBSQLPesq); }

void TFormMovimItem::EditFilialClick(TObject*) { EditFilial->SelectAll(); }

void TFormMovimItem::EditQtdeExit(TObject*) {
  // A refused confirmation puts the focus back on the quantity.
  if (!ConfirmaQuantidade(QuantidadeDigitadaEm(EditQtde))) EditQtde->SetFocus();
}

void TFormMovimItem::PainelPesquisaEnter(TObject*) {
  if (!mantemItem_) PanelCompTam->SetVisible(false);
}

void TFormMovimItem::FocaCodigoBarras() {
  // The barcode edit sits in PanelCodBar, whose OnEnter would otherwise hide the item panel that
  // is being kept.
  mantemItem_ = true;
  EditCodBar->SetFocus();
  mantemItem_ = false;
}

void TFormMovimItem::EditCodBarKeyPress(TObject*, QChar& Key) {
  // Keys that TeclaEnterOuDigito accepts start the same search as the button.
  if (TeclaEnterOuDigito(Key)) BitBtn1Click(BitBtn1);
}

// Stores the goods for the later movement, then reloads Itens for this CodMer. ItemEscolhido
// matches only against this list.
void TFormMovimItem::mostraMercadoria(const TMercadoriaEncontrada& m) {
  CodMer = m.CodMer;
  PreCus = m.PreCus;
  PreVen = m.PreVen;
  DescriMercadoria = m.Descri;
  EditDescri->SetText(m.Descri);
  PanelCompTam->SetVisible(true);
  CarregaComplementos();
}

void TFormMovimItem::BitBtn1Click(TObject*) {
  // The normalized code is written back before the blank test, so the search uses the text the
  // user sees. A blank code only returns the focus.
  EditCodBar->SetText(NormalizaCodigoBarras(EditCodBar->Text()));
  if (EditCodBar->Text().trimmed().isEmpty()) {
    EditCodBar->SetFocus();
    return;
  }
  // AceitaGtin lets a derived form limit the search to the system barcode.
  const auto m = ProcuraCodigoBarras(IBSQLPesq, EditCodBar->Text(), AceitaGtin);
  if (!m) {
    Aviso(QStringLiteral("Código de Barras Não Encontrado!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  mostraMercadoria(*m);
  // A barcode names one item, so brand, reference, complement and size are all filled from it. The
  // brand/reference search leaves complement and size to the user.
  EditMarca->SetText(QString::number(m->Marca));
  EditRefer->SetText(m->Refer);
  ComboComple->SetText(m->Comple);
  EditTam->SetText(m->Tam.trimmed());
  MercadoriaEncontrada(true);
}

void TFormMovimItem::BitBtnConfirmaMercadClick(TObject*) {
  const auto m =
      PesquisaMarcaReferencia(IBSQLPesq, EditMarca, EditRefer, [this](const QString& texto) { Aviso(texto, 48); });
  if (!m) return;
  mostraMercadoria(*m);
  MercadoriaEncontrada(false);
}

void TFormMovimItem::CarregaComplementos() {
  // FilialDoEstoque is none by default. A form that overrides it gets the item list carrying that
  // branch's stock.
  Itens = CarregaItens(IBSQLPesq, CodMer, FilialDoEstoque());
  MostraComplementos(ComboComple, Itens);
}

const TItemMercadoria* TFormMovimItem::ItemEscolhido() {
  // The typed complement and size texts are matched against the Itens loaded for CodMer.
  const TItemMercadoria* it = ItemDoComplementoTamanho(Itens, ComboComple->Text(), EditTam->Text());
  if (!it) {
    Aviso(QStringLiteral("Complemento/Tamanho Não Encontrado!"), 48);
    ComboComple->SetFocus();
  }
  return it;
}

std::optional<TMovimentoManual> TFormMovimItem::MovimentoDigitado(const TComboBox* tipo, const TEdit* historico) {
  const TItemMercadoria* item = ItemEscolhido();
  // The checks run as item, then quantity, then branch. The first refusal returns none, with the
  // focus on its field, so only one message appears per confirmation.
  if (!item) return std::nullopt;
  const Currency qtde = QuantidadeDigitadaEm(EditQtde);
  // RecusaQuantidade applies the rule of Postagem, which the derived form sets.
  if (const QString recusa = RecusaQuantidade(Postagem, qtde); !recusa.isEmpty()) {
    Mensagem(recusa, 48);
    EditQtde->SetFocus();
    return std::nullopt;
  }
  const auto filial = FilialConferida();
  if (!filial) return std::nullopt;
  TMovimentoManual m;
  m.Filial = *filial;
  m.CodMer = CodMer;
  m.CodIte = item->CodIte;
  m.Qtde = qtde;
  // Only the first two characters become the type: a list text "05 ..." gives 5. If those
  // characters are not a number, toInt gives 0.
  m.TipMov = tipo->Text().left(2).toInt();
  m.Histor = historico->Text();
  // The date and the user come from FormBib's system date and Sigla, not from the window.
  m.Data = FormBib->DataSistema;
  m.Usuario = FormBib->Sigla;
  return m;
}
