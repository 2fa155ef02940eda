#pragma once
// The JVCL combo box: a TComboBox under its own class name.
#include "vcl/StdCtrls.h"

class TJvComboBox : public TComboBox {
public:
  using TComboBox::TComboBox;
  QString ClassName() const override { return QStringLiteral("TJvComboBox"); }
};
