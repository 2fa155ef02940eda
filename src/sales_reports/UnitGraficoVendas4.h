#pragma once
// Bars of the net sales per month of a period, each with its value.
#include "sales_reports/GraficoVendasTempo.h"

class TFormGraficoVendas4 : public TFormGraficoVendasTempo {
public:
  explicit TFormGraficoVendas4(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoVendas4"); }

protected:
  TBaldeVendas Balde() const override { return TBaldeVendas::Mes; }
  QStringList Titulo(double total) const override;
};
