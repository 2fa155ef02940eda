#include "sales_reports/RegistroFormularios.h"
#include "sales_reports/UnitVendasDiariasPorLoja.h"
#include "sales_reports/UnitVendasPorLoja.h"
#include "sales_reports/UnitVendasPorVendedora.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosSalesReports() {
  RegistraFormulario(QStringLiteral("TFormVendasPorLoja"), Fabrica<TFormVendasPorLoja>());
  RegistraFormulario(QStringLiteral("TFormVendasPorVendedora"), Fabrica<TFormVendasPorVendedora>());
  RegistraFormulario(QStringLiteral("TFormVendasDiariasPorLoja"), Fabrica<TFormVendasDiariasPorLoja>());
}
