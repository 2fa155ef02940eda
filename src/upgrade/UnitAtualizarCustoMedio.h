#pragma once
// TFormAtualizarCustoMedio: sets every goods' average cost to its cost price.
// Guarded by the question and a supervisor.
#include "shell/UnitBase.h"

class TBitBtn;
class TIBSQL;
class TIBTransaction;
class TMemo;
class TPanel;

class TFormAtualizarCustoMedio : public TFormBase {
public:
  explicit TFormAtualizarCustoMedio(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualizarCustoMedio"); }

  TBitBtn* BitBtn1;
  TPanel* Panel1;
  TMemo* Memo1;
  TIBTransaction* IBTransactionTrab;

  void BitBtn1Click(TObject* Sender);
};
