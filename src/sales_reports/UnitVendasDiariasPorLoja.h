#pragma once
// Sales of a period per day and branch ("VendasDiariasPorLoja").
#include "sales_reports/FormVendasPorGrupo.h"

class TFormVendasDiariasPorLoja : public TFormVendasPorGrupo {
public:
  explicit TFormVendasDiariasPorLoja(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVendasDiariasPorLoja"); }
};
