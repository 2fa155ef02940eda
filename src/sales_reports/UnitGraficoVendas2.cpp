/*
 * Configures the per-day sales bar chart: the time-chart base receives the report title and the
 * "Data" column heading, and this file sets a one-day bar step, the day label format, a one-day
 * label increment and the title lines.
 */
#include "sales_reports/UnitGraficoVendas2.h"

TFormGraficoVendas2::TFormGraficoVendas2(TComponent* Owner)
    : TFormGraficoVendasTempo(Owner, QStringLiteral("FormGraficoVendas2"), QStringLiteral("Gráfico de Vendas por Dia"),
                              {QStringLiteral("Relatório de Vendas por Dia"), QStringLiteral("Data"), true}) {
  TBarSeries* s = Barras();
  s->SetPasso(pbDia);
  s->SetBarWidthPercent(25);
  DBChart1->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/MM/yy"));
  DBChart1->BottomAxis()->SetIncrement(1);
  DBChart1->BottomAxis()->SetLabelsAngle(270);
  DBChart1->RightAxis()->SetVisible(true);
  DBChart1->SetDesignSize(778, 421);
}

// Three title lines: the heading, the total line, then an empty line.
QStringList TFormGraficoVendas2::Titulo(double total) const {
  return {QStringLiteral("Valor das Vendas por Dia"), LinhaTotalGrafico(total), QString()};
}
