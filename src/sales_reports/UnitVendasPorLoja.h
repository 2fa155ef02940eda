#pragma once
// Sales of a period per branch ("VendasPorLoja").
#include "sales_reports/FormVendasPorGrupo.h"

class TFormVendasPorLoja : public TFormVendasPorGrupo {
public:
  explicit TFormVendasPorLoja(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVendasPorLoja"); }
};
