#pragma once
// A whole number of one column changed with arrows or typed; each change is
// written into the field at once (typing starts the edit).
#include "ibx/DataSource.h"
#include "vcl/Controls.h"
#include <QSpinBox>

class TJvDBSpinEdit : public QSpinBox, public TWinControl {
public:
  explicit TJvDBSpinEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBSpinEdit"); }
  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
  QString DataField() const { return link_.FieldName(); }
  void SetDataField(const QString& f) { link_.SetFieldName(f); }
  TField* Field() const { return link_.Field(); }

  int Value() const { return value(); }
  void SetValue(int v) { setValue(v); }
  // Both 0: no limits.
  void SetMinValue(int v);
  void SetMaxValue(int v);
  int Increment() const { return singleStep(); }
  void SetIncrement(int i) { setSingleStep(i); }
  QString Text() const override { return text(); }

protected:
  void stepBy(int steps) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void show();
  void applyRange();
  TFieldDataLink link_;
  int min_ = 0, max_ = 0;
  bool showing_ = false;
};
