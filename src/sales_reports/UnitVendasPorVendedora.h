#pragma once
// Sales of a period per registered seller, as main seller of the sale
// ("VendasPorVendedor"); optionally the quantities alone.
#include "sales_reports/FormVendasPorGrupo.h"

class TFormVendasPorVendedora : public TFormVendasPorGrupo {
public:
  explicit TFormVendasPorVendedora(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVendasPorVendedora"); }

  TCheckBox* CheckBox3;  // "Mostrar somente quantidades e ocultar valores."

protected:
  bool SomenteQuantidades() const override;
};
