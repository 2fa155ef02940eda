#pragma once
// TFormEliminarMovto: deletes old sales up to a date, paid in full unless the
// open ones are allowed too, optionally of one customer; the database takes
// their payments and sold items with them, receipts stay. Guarded by the
// question and a supervisor's signature.
#include "shell/UnitBase.h"

class TBitBtn;
class TCheckBox;
class TEdit;
class TIBSQL;
class TIBTransaction;
class TJvDateEdit;
class TMemo;
class TPanel;

class TFormEliminarMovto : public TFormBase {
public:
  explicit TFormEliminarMovto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEliminarMovto"); }

  TJvDateEdit* EditDatFim;
  TEdit* EditCodCli;
  TCheckBox* CheckBox1;
  TBitBtn* BitBtn1;
  TPanel* Panel1;
  TMemo* Memo1;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  // In place of the base creation handler: the initial date and the box.
  void FormBaseCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);

private:
  void executa(const QString& delecao);
  void reativaGatilho();
};
