// The customer lists on the chain database: the best-customer ranking of the
// last whole year and the customers with their account up to date (30 days),
// each against its statement in isql.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "credit/UnitClientesComConta.h"
#include "credit/UnitClientesMaisCompraram.h"
#include "ibx/IBX.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());

  const QDate hoje = QDate::currentDate();
  TFiltroClientesMaisCompraram f;
  f.DataIni = QDate(hoje.year() - 1, 1, 1);
  f.DataFim = QDate(hoje.year() - 1, 12, 31);
  int clientes = 0;
  bancada::Compara(
      QStringLiteral("clientes que mais compraram, %1").arg(f.DataIni.year()),
      [&] {
        clientes = 0;
        ConsultaClientesMaisCompraram(db.get(), f, [&](const TLinhaClientesMaisCompraram&) { ++clientes; });
      },
      // The ranking's statement and values as the query function binds them.
      bancada::DoPrograma(
          QStringLiteral("select v.codcli, sum(v.valliq) valor, c.nome,\nDateDiff(Year, c.datnas, Current_Date) idade,\n"
                         "c.cargo, c.bairro, c.nr_manequim, c.nr_calcado,\nc.fones, c.celular, c.fontrab,\n"
                         "(select first 1 v4.data from vendas v4 where v4.codcli = v.codcli and v4.valliq > 0 and "
                         "v4.situac is null order by v4.data desc) ultima_compra\nfrom vendas v\n"
                         "left join clientes c on c.codigo = v.codcli\nwhere v.data between :INI and :FIM\n"
                         "and v.codcli > 1\nand v.situac is null\n\ngroup by 1, 3, 4, 5, 6, 7, 8, 9, 10, 11\n"
                         "having sum(v.valliq) >= :MINIMO\norder by 2 desc, 3, 1\n"),
          {{QStringLiteral("INI"), f.DataIni}, {QStringLiteral("FIM"), f.DataFim}, {QStringLiteral("MINIMO"), f.ValorMinimo}}),
      db->DatabaseName);

  bancada::Compara(
      QStringLiteral("clientes com conta em dia, 30 dias"),
      [&] { ConsultaClientesComConta(db.get(), {std::nullopt, 30}, [](const TLinhaListaClientes&) {}); },
      bancada::DoPrograma(SqlClientesComConta({std::nullopt, 30})),
      db->DatabaseName);
  std::printf("%d clientes no ranking\n", clientes);
  return 0;
}
