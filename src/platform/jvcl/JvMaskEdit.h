#pragma once
// The JVCL masked edit: a TMaskEdit under its own class name.
#include "vcl/StdCtrls.h"

class TJvMaskEdit : public TMaskEdit {
public:
  using TMaskEdit::TMaskEdit;
  QString ClassName() const override { return QStringLiteral("TJvMaskEdit"); }
};
