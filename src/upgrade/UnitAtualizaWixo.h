#pragma once
// TFormAtualizaWixo: downloads and starts the installer of the point-of-sale
// program, in its ECF or its NFC-e edition.
#include "shell/UnitBase.h"

class TBitBtn;
class TIdHTTP;
class TLabel;

class TFormAtualizaWixo : public TFormBase {
public:
  explicit TFormAtualizaWixo(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualizaWixo"); }

  TLabel* Label1;
  TBitBtn* BitBtnAtualizaEcf;
  TBitBtn* BitBtnAtualizaNfce;
  TIdHTTP* IdHTTP1;

  void BitBtnAtualizaEcfClick(TObject* Sender);
  void BitBtnAtualizaNfceClick(TObject* Sender);

private:
  void atualiza(TBitBtn* botao, const QString& arquivo);
};
