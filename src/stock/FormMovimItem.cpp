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
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {

TPanel* Painel(TComponent* dono, const QString& nome) {
  auto* p = new TPanel(dono);
  p->Name = nome;
  return p;
}

TEdit* Edit(TComponent* dono, const QString& nome, int maximo, bool maiusculas = false) {
  auto* e = new TEdit(dono);
  e->Name = nome;
  e->SetMaxLength(maximo);
  if (maiusculas) e->SetCharCase(ecUpperCase);
  return e;
}

}  // namespace

TFormMovimItem::TFormMovimItem(TComponent* Owner) : TFormBase(Owner) {
  SetClientWidth(560);
  KeyPreview = true;

  PanelPesq = Painel(this, QStringLiteral("PanelPesq"));
  EditFilial = Edit(this, QStringLiteral("EditFilial"), 3);
  LayoutCampos::Largura(EditFilial, 4);
  cabecalho_ = std::make_unique<LayoutCampos>(this);
  cabecalho_->Linha(QStringLiteral("LabelFilial"), QStringLiteral("Filial:"), {EditFilial});
  PanelPesq->setLayout(cabecalho_->Layout());

  PanelCodBar = Painel(this, QStringLiteral("PanelCodBar"));
  EditCodBar = Edit(this, QStringLiteral("EditCodBar"), 14, true);
  EditCodBar->Tag = 1;
  LayoutCampos::Largura(EditCodBar, 15);
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar pelo Código de Barras ou GTIN"));
  codigoBarras_ = std::make_unique<LayoutCampos>(this);
  codigoBarras_->Linha(QStringLiteral("LabelCodBar"), QStringLiteral("Código de Barras:"), {EditCodBar, BitBtn1});
  PanelCodBar->setLayout(codigoBarras_->Layout());

  PanelMarca = Painel(this, QStringLiteral("PanelMarca"));
  const ParPesquisa marcas =
      CriaParPesquisa(this, QStringLiteral("Marca"),
                      {.tabela = QStringLiteral("MARCAS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")});
  IBQueryMarcas = marcas.Query;
  IBQueryMarcas->Name = QStringLiteral("IBQueryMarcas");
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  EditMarca->Name = QStringLiteral("EditMarca");
  LayoutCampos::Largura(EditMarca, 6);
  ComboMarca = marcas.Combo;
  ComboMarca->Name = QStringLiteral("ComboMarca");
  ComboMarca->OnExit = ComboMarca->OnSelect;
  EditRefer = Edit(this, QStringLiteral("EditRefer"), 20, true);
  LayoutCampos::Largura(EditRefer, 20);
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  LayoutCampos marca(this);
  marca.Linha(QStringLiteral("LabelMarca"), QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("LabelRefer"), QStringLiteral("e Referência:"), {EditRefer, BitBtnConfirmaMercad});
  PanelMarca->setLayout(marca.Layout());

  PanelCompTam = Painel(this, QStringLiteral("PanelCompTam"));
  EditDescri = Edit(this, QStringLiteral("EditDescri"), 60);
  EditDescri->SetReadOnly(true);
  EditDescri->SetTabStop(false);
  ComboComple = new TComboBox(this);
  ComboComple->Name = QStringLiteral("ComboComple");
  ComboComple->SetStyle(csDropDown);
  ComboComple->SetMaxLength(20);
  ComboComple->SetCharCase(ecUpperCase);
  LayoutCampos::Largura(ComboComple, 22);
  EditTam = Edit(this, QStringLiteral("EditTam"), 4, true);
  LayoutCampos::Largura(EditTam, 5);
  EditQtde = new TJvValidateEdit(this);
  EditQtde->Name = QStringLiteral("EditQtde");
  EditQtde->SetDisplayFormat(dfFloat);
  EditQtde->SetDecimalPlaces(3);
  EditQtde->SetZeroEmpty(true);
  LayoutCampos::Largura(EditQtde, 10);
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QString());
  item_ = std::make_unique<LayoutCampos>(this);
  item_->Linha(QStringLiteral("LabelDescri"), QStringLiteral("Mercadoria:"), {EditDescri})
      .Linha(QStringLiteral("LabelComple"), QStringLiteral("Complemento/Cor:"), {ComboComple})
      .Linha(QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"), {EditTam});
  PanelCompTam->setLayout(item_->Layout());

  IBSQLPesq = new TIBSQL(this);
  IBSQLPesq->Name = QStringLiteral("IBSQLPesq");
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
  if (DataModule1) {
    IBSQLPesq->SetDatabase(DataModule1->IBDatabase1);
    IBSQLPesq->SetTransaction(DataModule1->IBTransaction1);
    // A station posting the item another one is posting waits for it a
    // moment, then gets the database's message instead of hanging.
    IBTransactionTrab->Params()->Add(QStringLiteral("lock_timeout=10"));
  }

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
  for (TPanel* p : {PanelPesq, PanelCodBar, PanelMarca})
    p->OnEnter = [this](TObject* Sender) { PainelPesquisaEnter(Sender); };
}

TFormMovimItem::~TFormMovimItem() = default;

void TFormMovimItem::CampoCabecalho(const QString& rotulo, QWidget* campo) { cabecalho_->Linha(rotulo, campo); }

void TFormMovimItem::CamposTipoEHistorico(const QString& rotuloTipo, TComboBox*& tipo, TEdit*& historico) {
  tipo = new TComboBox(this);
  tipo->Name = QStringLiteral("ComboTipMov");
  tipo->SetStyle(csDropDownList);
  historico = new TEdit(this);
  historico->Name = QStringLiteral("EditHistor");
  historico->SetMaxLength(40);
  CampoCabecalho(rotuloTipo, tipo);
  CampoCabecalho(QStringLiteral("Histórico:"), historico);
}

void TFormMovimItem::CampoCodigoBarras(const QString& rotulo, QWidget* campo) { codigoBarras_->Linha(rotulo, campo); }

void TFormMovimItem::CampoItem(const QString& rotulo, QWidget* campo) { item_->Linha(rotulo, campo); }

void TFormMovimItem::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditFilial->SetText(FormBib ? FormBib->Filial : QString());
  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  ComboMarca->SetItemIndex(-1);
  // The confirm button closes the item panel's rows.
  item_->Linha(QString(), BitBtnConfirma);
  PanelCompTam->SetVisible(false);
  SetActiveControl(EditCodBar);
}

void TFormMovimItem::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormMovimItem::Aviso(const QString& texto, int flags) { Mensagem(texto, flags); }

std::optional<int> TFormMovimItem::Filial() const { return FilialManual(EditFilial->Text()); }

void TFormMovimItem::EditFilialExit(TObject*) {
  if (Filial()) return;
  Mensagem(MensagemFilialRecusada(EditFilial->Text()), 48);
  EditFilial->SetText(QString());
  EditFilial->SetFocus();
}

void TFormMovimItem::EditFilialClick(TObject*) { EditFilial->SelectAll(); }

void TFormMovimItem::PainelPesquisaEnter(TObject*) {
  if (!mantemItem_) PanelCompTam->SetVisible(false);
}

void TFormMovimItem::FocaCodigoBarras() {
  mantemItem_ = true;
  EditCodBar->SetFocus();
  mantemItem_ = false;
}

void TFormMovimItem::EditCodBarKeyPress(TObject*, QChar& Key) {
  if (Key == QChar(13)) {
    Key = QChar(0);
    BitBtn1Click(BitBtn1);
  } else if (Key >= QChar(32) && !Key.isDigit()) {
    Key = QChar(0);
  }
}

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
  EditCodBar->SetText(NormalizaCodigoBarras(EditCodBar->Text()));
  if (EditCodBar->Text().trimmed().isEmpty()) {
    EditCodBar->SetFocus();
    return;
  }
  const auto m = ProcuraCodigoBarras(IBSQLPesq, EditCodBar->Text(), AceitaGtin);
  if (!m) {
    Aviso(QStringLiteral("Código de Barras Não Encontrado!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  mostraMercadoria(*m);
  EditMarca->SetText(QString::number(m->Marca));
  EditRefer->SetText(m->Refer);
  ComboComple->SetText(m->Comple);
  EditTam->SetText(m->Tam.trimmed());
  MercadoriaEncontrada(true);
}

void TFormMovimItem::BitBtnConfirmaMercadClick(TObject*) {
  if (EditMarca->Text().trimmed().isEmpty() || EditRefer->Text().trimmed().isEmpty()) {
    Aviso(QStringLiteral("Por favor informe Marca e Referência"), 48);
    EditMarca->SetFocus();
    return;
  }
  const auto m = ProcuraMarcaReferencia(IBSQLPesq, EditMarca->Text(), EditRefer->Text());
  if (!m) {
    Aviso(QStringLiteral("Marca/Referência Não Encontrada!"), 48);
    EditMarca->SetFocus();
    return;
  }
  mostraMercadoria(*m);
  MercadoriaEncontrada(false);
}

void TFormMovimItem::CarregaComplementos() {
  Itens = CarregaItens(IBSQLPesq, CodMer, FilialDoEstoque());
  ComboComple->Items()->Clear();
  for (const QString& c : Complementos(Itens)) ComboComple->Items()->Add(c);
  if (!Itens.isEmpty()) ComboComple->SetItemIndex(0);
}

const TItemMercadoria* TFormMovimItem::ItemEscolhido() {
  const TItemMercadoria* it = ItemDoComplementoTamanho(Itens, ComboComple->Text(), EditTam->Text());
  if (!it) {
    Aviso(QStringLiteral("Complemento/Tamanho Não Encontrado!"), 48);
    ComboComple->SetFocus();
  }
  return it;
}

