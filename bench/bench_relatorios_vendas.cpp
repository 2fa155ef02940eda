// Sales reports on the chain database: sales by branch, by seller and by
// seller and payment form (payment forms model), for one branch and its last
// whole month and for every branch over the last twelve whole months; each
// query function (its rows handed to a sink that only counts them) against
// its statement in isql.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "sales_reports/ConsultasVendas.h"
#include "sales_reports/UnitVendasPorVendedora2.h"
#include "sales_reports/VendasPorGrupo.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  const QDate hoje = QDate::currentDate();
  const QDate fimMes = hoje.addDays(-hoje.day());
  const int filial = bancada::Valor(db.get(), QStringLiteral("select min(filial) from vendas")).toInt();
  const struct {
    QString nome;
    TFiltroVendas filtro;
  } casos[] = {
      {QStringLiteral("loja %1, %2").arg(filial).arg(fimMes.toString(QStringLiteral("MM/yyyy"))),
       {fimMes.addDays(1 - fimMes.day()), fimMes, filial, {}}},
      {QStringLiteral("todas as lojas, 12 meses"), {fimMes.addDays(1).addMonths(-12), fimMes, std::nullopt, {}}},
  };
  for (const auto& c : casos) {
    int linhas = 0;
    // The statement as the query functions bind it.
    const auto doPrograma = [&](const QString& sql) {
      return bancada::DoPrograma(db.get(), sql, [&](TConsulta& q) { ParametrosVendas(q, c.filtro); });
    };
    const TFiltroVendasPorGrupo porGrupo{c.filtro};
    for (const auto& [nome, agrupamento] : {std::pair{QStringLiteral("vendas por loja"), TAgrupamentoVendas::Loja},
                                            std::pair{QStringLiteral("vendas por vendedor"), TAgrupamentoVendas::Vendedor}})
      bancada::Compara(nome + QStringLiteral(", ") + c.nome,
                       [&] { ConsultaVendasPorGrupo(db.get(), agrupamento, porGrupo, [&](const TLinhaVendasPorGrupo&) { ++linhas; }); },
                       doPrograma(ConsultaVendasPorGrupoSql(agrupamento, porGrupo)), db->DatabaseName);
    bancada::Compara(QStringLiteral("formas de pagamento por vendedor, ") + c.nome,
                     [&] {
                       ConsultaVendasPorVendedora2(db.get(), TModeloVendedor2::FormasPagamento, c.filtro,
                                                   [&](const TLinhaVendedor2&) { ++linhas; });
                     },
                     doPrograma(ConsultaVendasPorVendedora2Sql(TModeloVendedor2::FormasPagamento, c.filtro)),
                     db->DatabaseName);
  }
  return 0;
}
