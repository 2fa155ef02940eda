#pragma once
// Per day and register, the balance the drawer should have held at closing
// beside the balance counted, and their difference ("DiferCaixa").
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TBitBtn;
class TJvDateEdit;
class TJvValidateEdit;
class TIBQuery;

class TFormDiferCaixa : public TFormBase {
public:
  explicit TFormDiferCaixa(TComponent* Owner);
  ~TFormDiferCaixa() override;
  QString ClassName() const override { return QStringLiteral("TFormDiferCaixa"); }

  TJvValidateEdit* EditFilial;  // empty: every branch
  TJvValidateEdit* EditCaixa;   // empty: every register
  TJvDateEdit* EditDatIni;
  TJvDateEdit* EditDatFim;
  TBitBtn* BitBtn1;  // "Consultar Movimento"
  TIBQuery* IBQueryTrab;

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
};
