#pragma once
// The worked Sundays register (DOMINGOS).
#include "catalogue/CadastroDatas.h"

class TFormDomingos : public TFormCadastroDatas {
public:
  explicit TFormDomingos(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDomingos"); }
};
