#pragma once
// TFormBaixarCrediario: settles every open store-credit instalment of the
// sales of one branch with a zero payment (BAIXAR_CREDIARIO). Guarded by the
// question and a supervisor.
#include "shell/UnitBase.h"

class TBitBtn;
class TEdit;
class TIBSQL;
class TIBTransaction;
class TMemo;
class TPanel;

class TFormBaixarCrediario : public TFormBase {
public:
  explicit TFormBaixarCrediario(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormBaixarCrediario"); }

  TEdit* EditFilialVenda;
  TBitBtn* BitBtn1;
  TPanel* Panel1;
  TMemo* Memo1;
  TIBTransaction* IBTransactionTrab;

  // In place of the base creation handler: the branch starts empty.
  void FormBaseCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);
};
