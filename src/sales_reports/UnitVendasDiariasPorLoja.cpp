/*
 * Sets up the daily sales by branch form on the shared per-group sales form. The configuration
 * picks the DiaLoja grouping, the page names and the button text; the constructor adds only the
 * period and the option to count exchanges and returns.
 */
#include "sales_reports/UnitVendasDiariasPorLoja.h"
#include "vcl/StdCtrls.h"

TFormVendasDiariasPorLoja::TFormVendasDiariasPorLoja(TComponent* Owner)
    : TFormVendasPorGrupo(Owner, {QStringLiteral("FormVendasDiariasPorLoja"), QStringLiteral("Vendas Diárias por Loja"),
                                  QStringLiteral("VendasDiariasPorLoja"), QStringLiteral("Vendas Diárias Por Loja"),
                                  QStringLiteral("Consultar Movimento"), TAgrupamentoVendas::DiaLoja}) {
  Periodo();
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Considerar trocas e devoluções na totalização."));
}
