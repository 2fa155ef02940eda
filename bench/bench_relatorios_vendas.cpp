// Sales reports on the chain database: sales by branch, by seller and by
// seller and payment form (payment forms model), for one branch and its last
// whole month and for every branch over the last twelve whole months; each
// query function (its rows handed to a sink that only counts them) against
// its statement in isql.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "sales_reports/UnitVendasPorVendedora2.h"
#include "sales_reports/VendasPorGrupo.h"
#include <QCoreApplication>

namespace {

QString ComLiterais(QString sql, const TFiltroVendas& f) {
  const QString formato = QStringLiteral("''yyyy-MM-dd''");
  sql.replace(QStringLiteral(":DATAINI"), f.Inicio.toString(formato)).replace(QStringLiteral(":DATAFIM"), f.Fim.toString(formato));
  if (f.Filial) sql.replace(QStringLiteral(":FILIAL"), QString::number(*f.Filial));
  return sql + QLatin1Char(';');
}

}  // namespace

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
    const TFiltroVendasPorGrupo porGrupo{c.filtro};
    for (const auto& [nome, agrupamento] : {std::pair{QStringLiteral("vendas por loja"), TAgrupamentoVendas::Loja},
                                            std::pair{QStringLiteral("vendas por vendedor"), TAgrupamentoVendas::Vendedor}})
      bancada::Compara(nome + QStringLiteral(", ") + c.nome,
                       [&] { ConsultaVendasPorGrupo(db.get(), agrupamento, porGrupo, [&](const TLinhaVendasPorGrupo&) { ++linhas; }); },
                       ComLiterais(ConsultaVendasPorGrupoSql(agrupamento, porGrupo), c.filtro), db->DatabaseName);
    bancada::Compara(QStringLiteral("formas de pagamento por vendedor, ") + c.nome,
                     [&] {
                       ConsultaVendasPorVendedora2(db.get(), TModeloVendedor2::FormasPagamento, c.filtro,
                                                   [&](const TLinhaVendedor2&) { ++linhas; });
                     },
                     ComLiterais(ConsultaVendasPorVendedora2Sql(TModeloVendedor2::FormasPagamento, c.filtro), c.filtro),
                     db->DatabaseName);
  }
  return 0;
}
