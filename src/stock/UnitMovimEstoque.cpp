/*
 * Runs the goods-receipt window. It builds four step parts and one button, places them in two
 * columns, and passes control from step to step. Confirming a step shows the next panel, and
 * entering an earlier panel hides the panels after it. Pesquisa is handed by reference to the
 * goods and posting parts, and both write through this window's single IBSQLTrab. FormCreate hides
 * all but the lookup and invoice before starting each part. Every NF-e hand-over button leads to
 * repassa, which maps each value to the edit it fills.
 */
#include "stock/UnitMovimEstoque.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "stock/EntradaRecebimento.h"
#include "stock/GradeRecebimento.h"
#include "stock/LancamentoRecebimento.h"
#include "stock/MercadoriaRecebimento.h"
#include "stock/NotaRecebimento.h"
#include "stock/PesquisaRecebimento.h"
#include "stock/RepasseNFe.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QVBoxLayout>

TFormMovimEstoque::TFormMovimEstoque(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormMovimEstoque");
  SetText(QStringLiteral("Recebimento de Mercadorias"));
  KeyPreview = true;
  // The SQL is bound to this transaction, so the transaction has to exist first. The goods and
  // posting parts below receive the SQL.
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);

  // Created in the order the Enter key walks through them.
  Pesquisa = std::make_unique<TPesquisaRecebimento>(this);
  Nota = std::make_unique<TNotaRecebimento>(this);
  BitBtnMercadoria = CriaBitBtn(this, QStringLiteral("BitBtnMercadoria"), QStringLiteral("Busca o Cadastro da Mercadoria"));
  BitBtnMercadoria->SetTabStop(false);
  // Mercadoria and Entrada take earlier parts by reference, so these parts must be built in this
  // order. The header declares the members in the same order, so destruction runs in reverse and
  // each part outlives the parts it was given.
  Mercadoria = std::make_unique<TMercadoriaRecebimento>(this, *Pesquisa, IBSQLTrab);
  Entrada = std::make_unique<TEntradaRecebimento>(this, *Pesquisa, *Mercadoria, *Nota, IBSQLTrab);

  // ligaRepasse needs Entrada->Grade, and monta needs every part's panels, so all three run only
  // after every part exists.
  monta();
  ligaPassos();
  ligaRepasse();
  // The window keeps its size: the one that holds every step and all
  // thirteen sizes at once.
  adjustSize();
}

TFormMovimEstoque::~TFormMovimEstoque() = default;

// The search and the goods data on the left; the invoice, the colour and
// branch and the size grid on the right.
void TFormMovimEstoque::monta() {
  // Nothing here is deleted by hand. The main layout is installed on the form, and
  // addLayout/addWidget hand the columns and panels to Qt's parent ownership.
  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(Pesquisa->PanelPesq);
  esquerda->addWidget(Mercadoria->PanelDados);
  esquerda->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(Nota->Panel1);
  direita->addWidget(BitBtnMercadoria);
  direita->addWidget(Entrada->PanelCompFil);
  direita->addWidget(Entrada->PanelQtdes);
  direita->addStretch();
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(esquerda);
  principal->addLayout(direita);
}

// Both TJanelaPostagem answers come from the posting part, which owns the destination branch edit
// and the buttons that check it.
TEdit* TFormMovimEstoque::FilialDigitada() const { return Entrada->EditFilDes; }

QList<QWidget*> TFormMovimEstoque::BotoesQueConferemFilial() const { return Entrada->ConferemFilial(); }

void TFormMovimEstoque::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  Entrada->Inicia();
  // This is the same panel set the lookup panel's OnEnter hides. Only the lookup and invoice
  // panels stay visible when the window opens.
  for (TControl* c : std::initializer_list<TControl*>{Mercadoria->PanelDados, Entrada->PanelCompFil, BitBtnMercadoria,
                                                      Entrada->PanelQtdes})
    c->SetVisible(false);
  Pesquisa->Inicia();
  Nota->Inicia();
  Mercadoria->Inicia();
  // Work starts at the lookup's brand edit.
  SetActiveControl(Pesquisa->EditMarca);
}

void TFormMovimEstoque::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Because KeyPreview is set in the constructor, Escape reaches the form whichever control has
  // focus. The window closes only after the user answers yes.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormMovimEstoque::FormClose(TObject* Sender, TCloseAction& Action) {
  // The packing lists are offered, using the lookup's history text, before the base close runs.
  Entrada->OfereceRomaneios(this, Pesquisa->EditHistor->Text());
  TFormBase::FormClose(Sender, Action);
}

// ---------------------------------------------------------------------------
// From one step to the next

void TFormMovimEstoque::ligaPassos() {
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  // Entering an earlier step hides the later ones.
  Pesquisa->PanelPesq->OnEnter = [this](TObject*) {
    for (TControl* c : std::initializer_list<TControl*>{Mercadoria->PanelDados, Entrada->PanelCompFil,
                                                        BitBtnMercadoria, Entrada->PanelQtdes})
      c->SetVisible(false);
  };
  Mercadoria->PanelDados->OnEnter = [this](TObject*) {
    for (TControl* c : std::initializer_list<TControl*>{Entrada->PanelCompFil, BitBtnMercadoria, Entrada->PanelQtdes})
      c->SetVisible(false);
  };
  Entrada->PanelCompFil->OnEnter = [this](TObject*) { Entrada->PanelQtdes->SetVisible(false); };

  // These lookup outcomes drive the goods part. A found item is shown, a new one is prepared for
  // registration, and giving up hides the goods data.
  Pesquisa->Encontrada = [this] { Mercadoria->MostraEncontrada(); };
  Pesquisa->Cadastra = [this] { Mercadoria->PreparaNova(); };
  Pesquisa->Desiste = [this] { Mercadoria->PanelDados->SetVisible(false); };
  // The colour/branch step and the register button open only when the goods part's Confirma
  // succeeds.
  Mercadoria->BitBtnMercadOK->OnClick = [this](TObject*) {
    if (Mercadoria->Confirma()) abreCompFil();
  };
  Entrada->Finaliza = [this] { finalizaEntrada(); };
  BitBtnMercadoria->OnClick = [this](TObject*) { abreCadastro(); };
}

void TFormMovimEstoque::abreCompFil() {
  BitBtnMercadoria->SetVisible(true);
  Entrada->Abre();
}

void TFormMovimEstoque::finalizaEntrada() {
  Pesquisa->AbreMercadoria();
  Mercadoria->MostraUltimosRecebimentos();
  // The company setting picks one of four endings. ZeraTudo clears the lookup and goods and
  // returns to the brand. The other three keep everything and only move the focus.
  switch (FocoAposEntrada(FormBib->Cpodigaposentgrade)) {
    case TFocoAposEntrada::ZeraTudo: zeraTudo(); break;
    case TFocoAposEntrada::Referencia: Pesquisa->EditRefer->SetFocus(); break;
    case TFocoAposEntrada::Filial: Entrada->EditFilDes->SetFocus(); break;
    case TFocoAposEntrada::Complemento: Entrada->ComboComple->SetFocus(); break;
  }
}

void TFormMovimEstoque::zeraTudo() {
  Entrada->ComboComple->SetText(QString());
  Pesquisa->Zera();
  Mercadoria->Zera();
  Pesquisa->EditMarca->SetFocus();
}

// The goods register, already on the goods being received.
void TFormMovimEstoque::abreCadastro() {
  // The register window is created under Application and filled with this window's brand and
  // reference. Its search is clicked so it opens on these goods.
  TFormMercadorias* f = NewForm<TFormMercadorias>(Application);
  f->EditMarcaPesq->SetText(Pesquisa->EditMarca->Text());
  f->EditReferPesq->SetText(Pesquisa->EditRefer->Text());
  f->BitBtnPesquisa->Click();
  PoeAoLado(f, 10);
  f->Show();
}

// ---------------------------------------------------------------------------
// NF-e hand-over

void TFormMovimEstoque::ligaRepasse() {
  // The hand-over buttons carry no caption: an arrow from the invoice shows what they are.
  const QImage seta = style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16).toImage();
  // liga captures seta by reference, and liga is used only inside this function. The click handler
  // captures tipo and slot by value, so it stays valid after this function returns.
  const auto liga = [this, &seta](TBitBtn* botao, TBotaoRepasse tipo, int slot) {
    botao->OnClick = [this, tipo, slot](TObject*) { repassa(tipo, slot); };
    botao->Glyph()->Assign(seta);
  };
  const std::pair<TBitBtn*, TBotaoRepasse> botoes[] = {
      {Pesquisa->BitBtnImportaRefer, TBotaoRepasse::Refer},   {Pesquisa->BitBtnImportaMarca, TBotaoRepasse::Marca},
      {Mercadoria->BitBtnImportaDescri, TBotaoRepasse::Descri}, {Mercadoria->BitBtnImportaUnid, TBotaoRepasse::Unid},
      {Mercadoria->BitBtnImportaCest, TBotaoRepasse::Cest},   {Mercadoria->BitBtnImportaNcm, TBotaoRepasse::Ncm},
      {Mercadoria->BitBtnImportaPreCus, TBotaoRepasse::PreCus}, {Nota->BitBtnImportaNrNf, TBotaoRepasse::NrNf},
      {Nota->BitBtnImportaDataNf, TBotaoRepasse::DataNf}};
  // Every single-field button gets slot 0. Only the grid's buttons carry a size slot.
  for (const auto& [botao, tipo] : botoes) {
    botao->SetHint(DicaBotaoRepasse(tipo));
    botao->SetTabStop(false);
    botao->setFixedWidth(24);
    liga(botao, tipo, 0);
  }
  TGradeRecebimento& grade = *Entrada->Grade;
  // Grid buttons get slots 1 to SlotsGrade, one past their array index. For example, index 0 gets
  // slot 1, and repassa's grid setters subtract the 1 again.
  for (int i = 0; i < SlotsGrade; ++i) {
    liga(grade.BitBtnImportaQtde[i], TBotaoRepasse::Qtde, i + 1);
    liga(grade.BitBtnImportaCodBar[i], TBotaoRepasse::CodBar, i + 1);
    liga(grade.BitBtnImportaGtin[i], TBotaoRepasse::Gtin, i + 1);
  }
}

// A fresh destino is built on each click. It maps each kind of handed-over value to the edit or
// part call that receives it, and RepassaNFe chooses which one to use from botao.
void TFormMovimEstoque::repassa(TBotaoRepasse botao, int slot) {
  TMercadoriaRecebimento& m = *Mercadoria;
  TGradeRecebimento& grade = *Entrada->Grade;
  TDestinoRepasseNFe destino;
  destino.Refer = [this](const QString& t) { Pesquisa->EditRefer->SetText(t); };
  destino.Descri = [&m](const QString& t) { m.EditDescri->SetText(t); };
  destino.Unid = [&m](const QString& t) { m.EditUnid->SetText(t); };
  destino.Cest = [&m](const QString& t) { m.EditCest->SetText(t); };
  destino.CodNcm = [&m](const QString& t) { m.EditCodNcm->SetText(t); };
  destino.PreCus = [&m](const QString& t) { m.EditPreCus->SetValue(TextoParaValor(t)); };
  destino.NfeNr = [this](const QString& t) { Nota->EditNfeNr->SetText(t); };
  destino.FilialDoCnpj = [this](const QString& cnpj) { Nota->FilialDaNFe(cnpj); };
  // The viewer writes dd/mm/yyyy; the edit holds dd/mm/yy.
  destino.NfeData = [this](const QString& t) { Nota->EditNfeData->SetText(DataCurta(t)); };
  // Slots are 1-based, so slot 3 writes EditQtde[2]. The same holds for the barcode and GTIN
  // setters below.
  destino.Qtde = [&grade](int s, const QString& t) { grade.EditQtde[s - 1]->SetText(t); };
  destino.CodBar = [&grade](int s, const QString& t) { grade.EditCodBar[s - 1]->SetText(t); };
  destino.Gtin = [&grade](int s, const QString& t) { grade.EditGtin[s - 1]->SetText(t); };
  destino.MarcaDoGtin = [this](const QString& gtin) { Pesquisa->MarcaDoGtin(gtin); };
  RepassaNFe(botao, destino, slot);
}
