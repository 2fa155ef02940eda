#pragma once
// A combo bound to one column: Items are the texts shown, Values the texts
// stored (the same position; without Values the shown text is stored). A
// stored value that is in neither list shows no entry.
#include "ibx/DataSource.h"
#include "vcl/StdCtrls.h"

class TJvDBComboBox : public TComboBox, public TDataFieldProperties {
public:
  explicit TJvDBComboBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBComboBox"); }
  TStringList* Values() { return &values_; }
  bool ReadOnly() const { return fieldLink_.ReadOnly; }
  void SetReadOnly(bool r) { fieldLink_.ReadOnly = r; }
  // The stored text of the entry shown ("" when none).
  QString Value() const;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void show();
  void chosen(int index);
  TStringList values_;
  bool updating_ = false;
};
