#pragma once
// What every branch sold and received in a period, with the discounts and
// interest of sales and instalments ("MovtoPorLoja").
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TBitBtn;
class TJvDateEdit;
class TJvValidateEdit;
class TIBQuery;

class TFormMovtoPorLoja : public TFormBase {
public:
  explicit TFormMovtoPorLoja(TComponent* Owner);
  ~TFormMovtoPorLoja() override;
  QString ClassName() const override { return QStringLiteral("TFormMovtoPorLoja"); }

  TJvDateEdit* EditDatIni;
  TJvDateEdit* EditDatFim;
  TBitBtn* BitBtn1;  // "Consultar Movimento"
  TIBQuery* IBQueryTrab;

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
};
