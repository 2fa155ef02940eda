/*
 * Builds the "Devolução Parcial de Item" dialog: a label, a quantity input with three decimals
 * that shows empty for zero, and a confirm button. Confirming passes the typed quantity to
 * ConfirmaQuantidade. On refusal it returns focus to the input and keeps the dialog open.
 * Otherwise it hands the typed text to the session and closes the dialog as accepted.
 */
#include "purchasing/UnitDialogo.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "stock/FerramentasEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormDialogo::TFormDialogo(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormDialogo");
  SetText(QStringLiteral("Devolução Parcial de Item"));
  SetBorderIcons({biSystemMenu});
  Label32 = CriaLabel(this, QStringLiteral("Label32"), QStringLiteral("Quantidade a Devolver:"));
  EditQtde = CriaNumero(this, QStringLiteral("EditQtde"), {.Decimais = 3, .ZeroVazio = true});
  EditQtde->setFixedWidth(110);
  BitBtnConfirmaSaida = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaSaida"), QStringLiteral("CONFIRMAR"));

  auto* linha = new QHBoxLayout();
  linha->addWidget(Label32);
  linha->addWidget(EditQtde);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(linha);
  principal->addLayout(LinhaDeBotoes({BitBtnConfirmaSaida}));

  OnCreate = [this](TObject* s) { FormCreate(s); };
  BitBtnConfirmaSaida->OnClick = [this](TObject* s) { BitBtnConfirmaSaidaClick(s); };
}

void TFormDialogo::FormCreate(TObject* Sender) { FormBaseCreate(Sender); }

void TFormDialogo::BitBtnConfirmaSaidaClick(TObject*) {
  // A refused quantity leaves QtdeDialogo and the modal result untouched, so the caller sees no
  // answer until a quantity is accepted.
  if (!ConfirmaQuantidade(QuantidadeDigitadaEm(EditQtde))) {
    EditQtde->SetFocus();
    return;
  }
  // The text is stored as typed, not the parsed number, so the caller reads it in the edit's own
  // format.
  FormBib->QtdeDialogo = EditQtde->Text();
  SetModalResult(mrOk);
}
