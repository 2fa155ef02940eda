#pragma once
// TFormEliminarMovto: deletes old sales up to a date, paid in full unless the
// open ones are allowed too, optionally of one customer; the database takes
// their payments and sold items with them, receipts stay. Guarded by the
// question and a supervisor's signature.
#include "shell/UnitBase.h"
#include <QDate>
#include <optional>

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

  // In place of the base creation handler: the initial date and the box.
  void FormBaseCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);

private:
  // Reports and switches on the payments' trigger when it was found off.
  void verificaGatilho();
};

// Runs the deletion in one transaction marked as the old-sales removal (the
// payments' trigger skips its work there); rolls back and raises on error.
// Removes the sales up to `ate` (of one customer when given), only those
// fully paid unless `comAbertas`.
void EliminaVendas(TIBTransaction* transacao, const QDate& ate, std::optional<int> cliente, bool comAbertas);
// Switches the payments' trigger back on when something left it off; true
// when it had to.
bool ReativaGatilhoPagamentos(TIBTransaction* transacao);
