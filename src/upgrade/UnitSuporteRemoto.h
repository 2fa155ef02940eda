#pragma once
// TFormSuporteRemoto: starts the remote-desktop program, downloading it
// first only when it is not yet in c:\zorvek.
#include "shell/UnitBase.h"

class TBitBtn;
class TIdHTTP;
class TLabel;

class TFormSuporteRemoto : public TFormBase {
public:
  explicit TFormSuporteRemoto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormSuporteRemoto"); }

  TLabel* Label1;
  TBitBtn* BitBtn1;
  TIdHTTP* IdHTTP1;

  void BitBtn1Click(TObject* Sender);
};
