#pragma once
// What the sales of a period brought in at once and what was received on
// store-credit instalments, per branch ("ResumoRecebimentos").
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TBitBtn;
class TJvDateEdit;
class TJvValidateEdit;
class TIBQuery;

class TFormResumoMovto : public TFormBase {
public:
  explicit TFormResumoMovto(TComponent* Owner);
  ~TFormResumoMovto() override;
  QString ClassName() const override { return QStringLiteral("TFormResumoMovto"); }

  TJvValidateEdit* EditFilial;  // empty: every branch
  TJvDateEdit* EditDatIni;
  TJvDateEdit* EditDatFim;
  TBitBtn* BitBtn1;  // "Consultar Movimento"
  TIBQuery* IBQueryTrab;

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
};
