#pragma once
// The goods lookup grid: a small modal window over the data module's goods
// lookup query, which the caller fills and opens. Enter picks the current
// row (Tag 1), Escape closes without picking (Tag 0); the caller then reads
// the query's current row.
#include "shell/UnitBase.h"

class TDBGrid;

class TFormPesqMercad : public TFormBase {
public:
  explicit TFormPesqMercad(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormPesqMercad"); }

  TDBGrid* DBGrid1;

  void FormShow(TObject* Sender);
  void DBGrid1KeyPress(TObject* Sender, QChar& Key);
  void FormClose(TObject* Sender, TCloseAction& Action) override;
};
