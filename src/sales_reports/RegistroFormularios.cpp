/*
 * Registers ten sales-report forms, each under a name string paired with a factory for its class,
 * so the shell can later build a form from its name alone.
 */
#include "sales_reports/RegistroFormularios.h"
#include "sales_reports/UnitAoConsumidor.h"
#include "sales_reports/UnitEstatFaixaValor.h"
#include "sales_reports/UnitFaturamPorLoja.h"
#include "sales_reports/UnitQtdeVendasPorLoja.h"
#include "sales_reports/UnitTotMercPorVendedor.h"
#include "sales_reports/UnitVendasDiariasPorLoja.h"
#include "sales_reports/UnitVendasPorDiaFormaPagto.h"
#include "sales_reports/UnitVendasPorLoja.h"
#include "sales_reports/UnitVendasPorVendedora.h"
#include "sales_reports/UnitVendasPorVendedora2.h"
#include "shell/MenuFormularios.h"

// The name given is the one a lookup has to use; for TFormAoConsumidor it equals the string its
// ClassName() returns, so renaming a class means changing both places.
void RegistraFormulariosSalesReports() {
  // One call per form; a form added here needs its header included above so Fabrica can see the
  // class.
  RegistraFormulario(QStringLiteral("TFormVendasPorLoja"), Fabrica<TFormVendasPorLoja>());
  RegistraFormulario(QStringLiteral("TFormVendasPorVendedora"), Fabrica<TFormVendasPorVendedora>());
  RegistraFormulario(QStringLiteral("TFormVendasDiariasPorLoja"), Fabrica<TFormVendasDiariasPorLoja>());
  RegistraFormulario(QStringLiteral("TFormVendasPorDiaFormaPagto"), Fabrica<TFormVendasPorDiaFormaPagto>());
  RegistraFormulario(QStringLiteral("TFormFaturamPorLoja"), Fabrica<TFormFaturamPorLoja>());
  RegistraFormulario(QStringLiteral("TFormQtdeVendasPorLoja"), Fabrica<TFormQtdeVendasPorLoja>());
  RegistraFormulario(QStringLiteral("TFormTotMercPorVendedor"), Fabrica<TFormTotMercPorVendedor>());
  RegistraFormulario(QStringLiteral("TFormAoConsumidor"), Fabrica<TFormAoConsumidor>());
  RegistraFormulario(QStringLiteral("TFormEstatFaixaValor"), Fabrica<TFormEstatFaixaValor>());
  RegistraFormulario(QStringLiteral("TFormVendasPorVendedora2"), Fabrica<TFormVendasPorVendedora2>());
}
