// The customer lists on the chain database: the best-customer ranking of the
// last whole year and the customers with their account up to date (30 days),
// each against its statement in isql.
#include "Bancada.h"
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
      QStringLiteral("select v.codcli, sum(v.valliq) valor, c.nome,\nDateDiff(Year, c.datnas, Current_Date) idade,\n"
                     "c.cargo, c.bairro, c.nr_manequim, c.nr_calcado,\nc.fones, c.celular, c.fontrab,\n"
                     "(select first 1 v4.data from vendas v4 where v4.codcli = v.codcli and v4.valliq > 0 and "
                     "v4.situac is null order by v4.data desc) ultima_compra\nfrom vendas v\n"
                     "left join clientes c on c.codigo = v.codcli\nwhere v.data between '%1' and '%2'\n"
                     "and v.codcli > 1\nand v.situac is null\ngroup by 1, 3, 4, 5, 6, 7, 8, 9, 10, 11\n"
                     "having sum(v.valliq) >= 0\norder by 2 desc, 3, 1;")
          .arg(f.DataIni.toString(Qt::ISODate), f.DataFim.toString(Qt::ISODate)),
      db->DatabaseName);

  bancada::Compara(
      QStringLiteral("clientes com conta em dia, 30 dias"),
      [&] { ConsultaClientesComConta(db.get(), {std::nullopt, 30}, [](const TLinhaListaClientes&) {}); },
      SqlClientesComConta({std::nullopt, 30}).ComLiterais() + QLatin1Char(';'),
      db->DatabaseName);
  std::printf("%d clientes no ranking\n", clientes);
  return 0;
}
