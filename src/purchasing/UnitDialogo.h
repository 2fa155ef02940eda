#pragma once
// TFormDialogo, "Devolução Parcial de Item": asks the quantity of one item to
// give back. Confirming writes the quantity typed into the session's
// QtdeDialogo and ends the dialog with mrOk; closing it any other way changes
// nothing.
#include "shell/UnitBase.h"

class TBitBtn;
class TJvValidateEdit;
class TLabel;

class TFormDialogo : public TFormBase {
public:
  explicit TFormDialogo(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDialogo"); }

  TLabel* Label32;
  TJvValidateEdit* EditQtde;
  TBitBtn* BitBtnConfirmaSaida;

  void FormCreate(TObject* Sender);
  void BitBtnConfirmaSaidaClick(TObject* Sender);
};
