#pragma once
// Bars of the net sales per day of a period.
#include "sales_reports/GraficoVendasTempo.h"

class TFormGraficoVendas2 : public TFormGraficoVendasTempo {
public:
  explicit TFormGraficoVendas2(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoVendas2"); }

protected:
  TBaldeVendas Balde() const override { return TBaldeVendas::Dia; }
  QStringList Titulo(double total) const override;
};
