/*
 * Configures the sales-by-hour bar chart on the time-chart base. Three check boxes pick the
 * weekdays counted, and a fourth switches between hourly and ten-minute slots. Balde and
 * DiasDaSemana pass those choices to the base's filter. DesenhaPontos sets the bar step from the
 * same box before the base draws, so the query's slot size and the axis step agree.
 */
#include "sales_reports/UnitGraficoVendasHora.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

TFormGraficoVendasHora::TFormGraficoVendasHora(TComponent* Owner)
    : TFormGraficoVendasTempo(Owner, QStringLiteral("FormGraficoVendasHora"), QStringLiteral("Gráfico de Vendas por Hora"),
                              {QStringLiteral("Relatório de Vendas por Hora"), QStringLiteral("Hora"), false}) {
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Incluir de Segunda a Sexta"), true);
  CheckBox2 = CriaCaixaMarcar(this, QStringLiteral("CheckBox2"), QStringLiteral("Incluir Sábados"));
  CheckBox3 = CriaCaixaMarcar(this, QStringLiteral("CheckBox3"), QStringLiteral("Incluir Domingos"));
  CheckBox4 = CriaCaixaMarcar(this, QStringLiteral("CheckBox4"), QStringLiteral("Detalhar de 10 em 10 minutos"));
  LabelObs = CriaLabel(this, QStringLiteral("LabelObs"), QStringLiteral("Obs: Não inclue vendas digitadas com data alterada."));
  Campos().Linha(QString(), {CheckBox1, CheckBox2, CheckBox3}).Linha(QString(), CheckBox4).Linha(QString(), LabelObs);
  TBarSeries* s = Barras();
  s->SetBarWidthPercent(10);
  s->SetColorEachPoint(false);
  s->SetSeriesColor(clRed);
  s->SetValueFormat(QStringLiteral("###,###,##0.00"));
  DBChart1->BottomAxis()->SetDateTimeFormat(QStringLiteral("hh:mm"));
  // One forty-eighth of a day: a label every thirty minutes.
  DBChart1->BottomAxis()->SetIncrement(1.0 / 48);
  DBChart1->BottomAxis()->SetLabelsAngle(270);
  DBChart1->SetGradient(0xFFE2C6, 0xD2D2A4);
  DBChart1->SetDesignSize(778, 421);
}

TBaldeVendas TFormGraficoVendasHora::Balde() const {
  return CheckBox4->Checked() ? TBaldeVendas::DezMinutos : TBaldeVendas::Hora;
}

// Copies the three weekday boxes into the filter; all three unchecked leave every weekday flag
// false.
void TFormGraficoVendasHora::DiasDaSemana(TFiltroVendasTempo& f) const {
  f.SegundaASexta = CheckBox1->Checked();
  f.Sabados = CheckBox2->Checked();
  f.Domingos = CheckBox3->Checked();
}

QStringList TFormGraficoVendasHora::Titulo(double total) const {
  return {QStringLiteral("Totalização de Vendas por Hora"), LinhaTotalGrafico(total), QString()};
}

void TFormGraficoVendasHora::DesenhaPontos() {
  // A 10-minute step when CheckBox4 asks for ten-minute slots, otherwise 60, matching the slot
  // size Balde picks from the same box; the step must be set before the base draws the points.
  static_cast<TBarSeries*>(Series1)->SetPasso(pbMinutos, CheckBox4->Checked() ? 10 : 60);
  TFormGraficoVendasTempo::DesenhaPontos();
}
