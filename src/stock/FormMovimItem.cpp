#include "stock/FormMovimItem.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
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

  PanelPesq = Painel(this, QStringLiteral("PanelPesq"));
  EditFilial = Edit(this, QStringLiteral("EditFilial"), 3);
  cabecalho_ = new QGridLayout(PanelPesq);
  cabecalho_->addWidget(CriaLabel(this, QStringLiteral("LabelFilial"), QStringLiteral("Filial:")), 0, 0);
  cabecalho_->addWidget(EditFilial, 0, 1, Qt::AlignLeft);

  PanelCodBar = Painel(this, QStringLiteral("PanelCodBar"));
  EditCodBar = Edit(this, QStringLiteral("EditCodBar"), 14, true);
  EditCodBar->Tag = 1;
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar pelo Código de Barras ou GTIN"));
  auto* linhaCb = new QHBoxLayout(PanelCodBar);
  linhaCb->addWidget(CriaLabel(this, QStringLiteral("LabelCodBar"), QStringLiteral("Código de Barras:")));
  linhaCb->addWidget(EditCodBar);
  linhaCb->addWidget(BitBtn1);

  PanelMarca = Painel(this, QStringLiteral("PanelMarca"));
  const ParPesquisa marcas =
      CriaParPesquisa(this, QStringLiteral("Marca"),
                      {.tabela = QStringLiteral("MARCAS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")});
  IBQueryMarcas = marcas.Query;
  IBQueryMarcas->Name = QStringLiteral("IBQueryMarcas");
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  EditMarca->Name = QStringLiteral("EditMarca");
  ComboMarca = marcas.Combo;
  ComboMarca->Name = QStringLiteral("ComboMarca");
  ComboMarca->OnExit = ComboMarca->OnSelect;
  EditRefer = Edit(this, QStringLiteral("EditRefer"), 20, true);
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  auto* gradeMarca = new QGridLayout(PanelMarca);
  gradeMarca->addWidget(CriaLabel(this, QStringLiteral("LabelMarca"), QStringLiteral("Marca:")), 0, 0);
  gradeMarca->addWidget(EditMarca, 0, 1);
  gradeMarca->addWidget(ComboMarca, 0, 2);
  gradeMarca->addWidget(CriaLabel(this, QStringLiteral("LabelRefer"), QStringLiteral("e Referência:")), 1, 0);
  gradeMarca->addWidget(EditRefer, 1, 1, 1, 2);
  gradeMarca->addWidget(BitBtnConfirmaMercad, 2, 0, 1, 3, Qt::AlignCenter);

  PanelCompTam = Painel(this, QStringLiteral("PanelCompTam"));
  EditDescri = Edit(this, QStringLiteral("EditDescri"), 60);
  EditDescri->SetReadOnly(true);
  EditDescri->SetTabStop(false);
  ComboComple = new TComboBox(this);
  ComboComple->Name = QStringLiteral("ComboComple");
  ComboComple->SetStyle(csDropDown);
  ComboComple->SetMaxLength(20);
  ComboComple->SetCharCase(ecUpperCase);
  EditTam = Edit(this, QStringLiteral("EditTam"), 4, true);
  EditQtde = new TJvValidateEdit(this);
  EditQtde->Name = QStringLiteral("EditQtde");
  EditQtde->SetDisplayFormat(dfFloat);
  EditQtde->SetDecimalPlaces(3);
  EditQtde->SetZeroEmpty(true);
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QString());
  item_ = new QGridLayout(PanelCompTam);
  item_->addWidget(EditDescri, 0, 0, 1, 2);
  item_->addWidget(CriaLabel(this, QStringLiteral("LabelComple"), QStringLiteral("Complemento/Cor:")), 1, 0);
  item_->addWidget(ComboComple, 1, 1);
  item_->addWidget(CriaLabel(this, QStringLiteral("LabelTam"), QStringLiteral("Tamanho:")), 2, 0);
  item_->addWidget(EditTam, 2, 1, Qt::AlignLeft);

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

void TFormMovimItem::CampoCabecalho(const QString& rotulo, QWidget* campo) {
  const int linha = cabecalho_->rowCount();
  cabecalho_->addWidget(CriaLabel(this, QString(), rotulo), linha, 0);
  cabecalho_->addWidget(campo, linha, 1);
}

void TFormMovimItem::CampoItem(const QString& rotulo, QWidget* campo) {
  const int linha = item_->rowCount();
  item_->addWidget(CriaLabel(this, QString(), rotulo), linha, 0);
  item_->addWidget(campo, linha, 1, Qt::AlignLeft);
}

void TFormMovimItem::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditFilial->SetText(FormBib ? FormBib->Filial : QString());
  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  // The confirm button closes the item panel's rows.
  item_->addWidget(BitBtnConfirma, item_->rowCount(), 0, 1, 2, Qt::AlignCenter);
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
  const auto m = ProcuraCodigoBarras(IBSQLPesq, EditCodBar->Text());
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

