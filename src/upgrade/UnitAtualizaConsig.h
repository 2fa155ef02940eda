#pragma once
// TFormAtualizaConsig: recomputes the stored consignment balances
// (ATUALIZA_SALDOS_CONSIG) after a plain confirmation; stays open for
// another run.
#include "shell/UnitBase.h"

class TBitBtn;
class TIBSQL;
class TIBTransaction;

class TFormAtualizaConsig : public TFormBase {
public:
  explicit TFormAtualizaConsig(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualizaConsig"); }

  TBitBtn* BitBtn1;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
};
