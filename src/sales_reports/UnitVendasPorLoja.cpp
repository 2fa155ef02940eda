/*
 * Sets up the sales by branch form on the shared per-group sales form with the Loja grouping. It
 * adds the period, the branch and two options.
 */
#include "sales_reports/UnitVendasPorLoja.h"
#include "vcl/StdCtrls.h"

TFormVendasPorLoja::TFormVendasPorLoja(TComponent* Owner)
    : TFormVendasPorGrupo(Owner, {QStringLiteral("FormVendasPorLoja"), QStringLiteral("Vendas por Loja"),
                                  QStringLiteral("VendasPorLoja"), QStringLiteral("Vendas Por Loja"),
                                  QStringLiteral("Consultar Movimento"), TAgrupamentoVendas::Loja}) {
  Periodo();
  Filial();
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Considerar trocas e devoluções na totalização."));
  CheckBox2 = Opcao(QStringLiteral("CheckBox2"), QStringLiteral("Calcular valor médio por hora. Somente dia atual."));
  // Clicking the hourly average option runs the base form's CheckBox2Click.
  CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
}
