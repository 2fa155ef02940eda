/*
 * Builds the single-item stock entry window on top of the shared item-movement form. It reuses
 * that form's branch edit, panels and confirm button under this form's own names, and adds the
 * entry type, history and quantity fields. FormCreate fills the type list from parameters. Finding
 * an item moves focus according to how it was found. Confirming takes the typed movement, sets its
 * unit value from PreCus and posts it through ExecutaBotao, then shows "Entrada OK" until the
 * timer hides it.
 */
#include "stock/UnitEntradaEstoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

TFormEntradaEstoque::TFormEntradaEstoque(TComponent* Owner) : TFormMovimItem(Owner) {
  Name = QStringLiteral("FormEntradaEstoque");
  SetText(QStringLiteral("Entrada Avulsa de Estoque"));
  // The inherited controls are aliased rather than created anew, so the base form's logic and this
  // form's handlers act on the same widgets.
  EditFilEnt = EditFilial;
  EditFilEnt->Name = QStringLiteral("EditFilEnt");
  Panel2 = PanelCodBar;
  Panel2->Name = QStringLiteral("Panel2");
  Panel3 = PanelMarca;
  Panel3->Name = QStringLiteral("Panel3");
  BitBtnConfirmaEntrada = BitBtnConfirma;
  BitBtnConfirmaEntrada->Name = QStringLiteral("BitBtnConfirmaEntrada");
  BitBtnConfirmaEntrada->SetText(QStringLiteral("CONFIRMAR ENTRADA"));

  CamposTipoEHistorico(QStringLiteral("Tipo de Entrada:"), ComboTipMov, EditHistor);
  CampoItem(QStringLiteral("Quantidade:"), EditQtde);

  Panel1 = CriaPainel(this, QStringLiteral("Panel1"), {.Texto = QStringLiteral("Entrada OK")});
  Principal()->addWidget(Panel1);
  TimerEntradaOk = new TTimer(this);
  TimerEntradaOk->Name = QStringLiteral("TimerEntradaOk");
  TimerEntradaOk->SetEnabled(false);
  TimerEntradaOk->SetInterval(1500);

  BitBtnConfirmaEntrada->OnClick = [this](TObject* Sender) { BitBtnConfirmaEntradaClick(Sender); };
  EditQtde->OnExit = [this](TObject* Sender) { EditQtdeExit(Sender); };
  TimerEntradaOk->OnTimer = [this](TObject* Sender) { TimerEntradaOkTimer(Sender); };
}

void TFormEntradaEstoque::FormCreate(TObject* Sender) {
  TFormMovimItem::FormCreate(Sender);
  Panel1->SetVisible(false);
  ComboTipMov->Items()->Clear();
  ComboTipMov->Items()->Add(QStringLiteral("11-Recebimento de Mercadorias"));
  ComboTipMov->Items()->Add(QStringLiteral("19-Outras Entradas"));
  if (LeParametro(QStringLiteral("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA")) == QLatin1String("SIM"))
    ComboTipMov->Items()->Add(QStringLiteral("30-Transferência (Entrada Avulsa)"));
  // Index 0 is "11" only when the parameter reads exactly "11"; any other value selects index 1,
  // "19-Outras Entradas", never the optional transfer item.
  ComboTipMov->SetItemIndex(
      LeParametro(QStringLiteral("TIPO PADRAO NA ENTRADA AVULSA DE ESTOQUE")) == QLatin1String("11") ? 0 : 1);
}

void TFormEntradaEstoque::MercadoriaEncontrada(bool porCodigoBarras) {
  if (porCodigoBarras) {
    // A scanned barcode counts as one unit and goes straight to confirm; an item found another way
    // still needs its complement chosen.
    EditQtde->SetValue(1);
    BitBtnConfirmaEntrada->SetFocus();
  } else {
    ComboComple->SetFocus();
  }
}

void TFormEntradaEstoque::TimerEntradaOkTimer(TObject*) {
  TimerEntradaOk->SetEnabled(false);
  Panel1->SetVisible(false);
}

void TFormEntradaEstoque::BitBtnConfirmaEntradaClick(TObject*) {
  const DesabilitaDurante ocupado(BitBtnConfirmaEntrada);
  std::optional<TMovimentoManual> m = MovimentoDigitado(ComboTipMov, EditHistor);
  // With no usable typed movement nothing is posted, and the barcode field is not cleared either.
  if (!m) return;
  m->ValUni = PreCus;
  if (ExecutaBotao(nullptr, [&] { PostaEntrada(IBSQLTrab, *m); })) {
    PanelCompTam->SetVisible(false);
    Panel1->SetVisible(true);
    // Switching the timer off before on restarts its 1500 ms interval, so an entry confirmed while
    // "Entrada OK" still shows keeps it up a full 1.5 s more.
    TimerEntradaOk->SetEnabled(false);
    TimerEntradaOk->SetEnabled(true);
  }
  // Runs whether or not the posting succeeded, leaving the form ready for the next barcode.
  EditCodBar->SetText(QString());
  EditCodBar->SetFocus();
}
