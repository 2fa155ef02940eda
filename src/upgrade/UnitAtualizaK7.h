#pragma once
// TFormAtualizaK7: downloads the installer of a new version of the program,
// starts it and ends the program so it can be replaced. Start-up opens it
// when the database is newer than this program; then closing it, by any
// means, ends the program.
#include "shell/UnitBase.h"

class TBitBtn;
class TIdHTTP;
class TLabel;

class TFormAtualizaK7 : public TFormBase {
public:
  explicit TFormAtualizaK7(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualizaK7"); }

  TLabel* Label1;
  TBitBtn* BitBtnConfirma;
  TIdHTTP* IdHTTP1;

  void BitBtnConfirmaClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action) override;
};
