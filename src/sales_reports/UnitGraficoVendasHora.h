#pragma once
// Bars of the net sales per hour of the day (or ten-minute slot) over a
// period, on the weekdays chosen.
#include "sales_reports/GraficoVendasTempo.h"

class TLabel;

class TFormGraficoVendasHora : public TFormGraficoVendasTempo {
public:
  explicit TFormGraficoVendasHora(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoVendasHora"); }

  TCheckBox* CheckBox1;  // Monday to Friday
  TCheckBox* CheckBox2;  // Saturdays
  TCheckBox* CheckBox3;  // Sundays
  TCheckBox* CheckBox4;  // ten-minute slots
  TLabel* LabelObs;

protected:
  TBaldeVendas Balde() const override;
  QStringList Titulo(double total) const override;
  void DiasDaSemana(TFiltroVendasTempo& f) const override;
  void DesenhaPontos() override;
};
