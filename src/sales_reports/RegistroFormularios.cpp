#include "sales_reports/RegistroFormularios.h"
#include "sales_reports/UnitGraficoMovimEstoque.h"
#include "sales_reports/UnitGraficoValorEstoque.h"
#include "sales_reports/UnitGraficoVendas1.h"
#include "sales_reports/UnitGraficoVendas2.h"
#include "sales_reports/UnitGraficoVendas3.h"
#include "sales_reports/UnitGraficoVendas4.h"
#include "sales_reports/UnitGraficoVendasHora.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosSalesReports() {
  RegistraFormulario(QStringLiteral("TFormGraficoVendas1"), Fabrica<TFormGraficoVendas1>());
  RegistraFormulario(QStringLiteral("TFormGraficoVendas2"), Fabrica<TFormGraficoVendas2>());
  RegistraFormulario(QStringLiteral("TFormGraficoVendas3"), Fabrica<TFormGraficoVendas3>());
  RegistraFormulario(QStringLiteral("TFormGraficoVendas4"), Fabrica<TFormGraficoVendas4>());
  RegistraFormulario(QStringLiteral("TFormGraficoVendasHora"), Fabrica<TFormGraficoVendasHora>());
  RegistraFormulario(QStringLiteral("TFormGraficoValorEstoque"), Fabrica<TFormGraficoValorEstoque>());
  RegistraFormulario(QStringLiteral("TFormGraficoMovimEstoque"), Fabrica<TFormGraficoMovimEstoque>());
}
