#pragma once
// The old inventory report's variant B: the current stock valued at the cost
// net of the brand's ICMS rate, or at a share of the sale price for goods
// without a cost (PrecoInventarioB), listed by brand and reference.
#include "stock_reports/UnitInventario.h"

class TFormInventarioB : public TFormInventario {
public:
  explicit TFormInventarioB(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormInventarioB"); }
};
