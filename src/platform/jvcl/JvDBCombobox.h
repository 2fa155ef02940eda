#pragma once
// A combo bound to one column: Items are the texts shown, Values the texts
// stored (the same position; without Values the shown text is stored). A
// stored value that is in neither list shows no entry.
#include "ibx/DataSource.h"
#include "vcl/StdCtrls.h"

class TJvDBComboBox : public TComboBox {
public:
  explicit TJvDBComboBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBComboBox"); }
  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
  QString DataField() const { return link_.FieldName(); }
  void SetDataField(const QString& f) { link_.SetFieldName(f); }
  TField* Field() const { return link_.Field(); }
  TStringList* Values() { return &values_; }
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }
  // The stored text of the entry shown ("" when none).
  QString Value() const;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void show();
  void chosen(int index);
  TFieldDataLink link_;
  TStringList values_;
  bool updating_ = false;
};
