#pragma once
// TFormExclusaoMercadorias: deletes the goods without stock last received up
// to a date (optionally of one brand) with their stock movements, through
// EXCLUSAO_GERAL_MERCADORIAS. Guarded by the question and a supervisor.
#include "shell/UnitBase.h"

class TBitBtn;
class TEdit;
class TIBSQL;
class TIBTransaction;
class TJvDateEdit;
class TMemo;
class TPanel;

class TFormExclusaoMercadorias : public TFormBase {
public:
  explicit TFormExclusaoMercadorias(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormExclusaoMercadorias"); }

  TJvDateEdit* EditDatFim;
  TEdit* EditMarca;
  TBitBtn* BitBtn1;
  TPanel* Panel1;
  TMemo* Memo1;
  TIBTransaction* IBTransactionTrab;

  // In place of the base creation handler: the date three years back.
  void FormBaseCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);
};
