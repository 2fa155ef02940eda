/*
 * Sets up the sales per seller form on the shared per-group sales form with the Vendedor grouping.
 * It adds four warning labels, the period, the branch and three options, the third of which hides
 * values.
 */
#include "sales_reports/UnitVendasPorVendedora.h"
#include "vcl/StdCtrls.h"

TFormVendasPorVendedora::TFormVendasPorVendedora(TComponent* Owner)
    : TFormVendasPorGrupo(Owner, {QStringLiteral("FormVendasPorVendedora"), QStringLiteral("Vendas por Vendedor"),
                                  QStringLiteral("VendasPorVendedor"), QStringLiteral("Vendas por Vendedor"),
                                  QStringLiteral("Gerar Relatório"), TAgrupamentoVendas::Vendedor}) {
  Aviso(QStringLiteral("Label1"), QStringLiteral("ATENÇÃO:"), true);
  Aviso(QStringLiteral("Label2"), QStringLiteral("Considera apenas vendedor principal de cada venda."));
  Aviso(QStringLiteral("Label3"), QStringLiteral("São exibidos apenas os vendedores atualmente cadastrados."));
  Aviso(QStringLiteral("Label4"), QStringLiteral("Valores não conferem com o relatório de comissões por não tratar "
                                                 "vales compras entre outros fatores."));
  Periodo();
  Filial();
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Considerar trocas e devoluções na totalização."));
  CheckBox2 = Opcao(QStringLiteral("CheckBox2"), QStringLiteral("Calcular valor médio por hora. Somente dia atual."));
  CheckBox3 = Opcao(QStringLiteral("CheckBox3"), QStringLiteral("Mostrar somente quantidades e ocultar valores."));
  CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
  // The hourly average and the quantities-only options both run the same CheckBox2Click of the
  // base form.
  CheckBox3->OnClick = [this](TObject* s) { CheckBox2Click(s); };
}

// Overrides the base form's hook so that the quantities-only choice is read from CheckBox3
// whenever the base asks.
bool TFormVendasPorVendedora::SomenteQuantidades() const { return CheckBox3->Checked(); }
