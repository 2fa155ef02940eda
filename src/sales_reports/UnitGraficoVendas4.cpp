/*
 * Configures the monthly sales bar chart: the time-chart base receives the report title and the
 * "Mês/Ano" column heading, and this file sets month steps, value marks on the bars, the top axis
 * in place of the bottom one and the title lines.
 */
#include "sales_reports/UnitGraficoVendas4.h"

TFormGraficoVendas4::TFormGraficoVendas4(TComponent* Owner)
    : TFormGraficoVendasTempo(Owner, QStringLiteral("FormGraficoVendas4"), QStringLiteral("Gráfico de Vendas por Mês"),
                              {QStringLiteral("Relatório de Vendas por Mês"), QStringLiteral("Mês/Ano"), true}) {
  TBarSeries* s = Barras();
  s->SetPasso(pbMes);
  s->SetMarksVisible(true);
  DBChart1->BottomAxis()->SetVisible(false);
  DBChart1->TopAxis()->SetVisible(true);
  DBChart1->RightAxis()->SetVisible(true);
  DBChart1->Title()->SetFont(clNavy, 16, true);
  DBChart1->SetDesignSize(778, 421);
}

// The total line followed by a line holding a single space.
QStringList TFormGraficoVendas4::Titulo(double total) const { return {LinhaTotalGrafico(total), QStringLiteral(" ")}; }
