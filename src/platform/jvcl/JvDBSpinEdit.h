#pragma once
// A whole number of one column changed with arrows or typed; each change is
// written into the field at once (typing starts the edit).
#include "ibx/DataSource.h"
#include "vcl/Controls.h"
#include <QSpinBox>

class TJvDBSpinEdit : public QSpinBox, public TWinControl, public TDataFieldProperties {
public:
  explicit TJvDBSpinEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBSpinEdit"); }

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
  int min_ = 0, max_ = 0;
  bool showing_ = false;
};
