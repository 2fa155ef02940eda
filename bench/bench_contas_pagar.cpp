// Accounts payable on the chain database: the payables search of a year (the
// register's list and its totals) and the payables report's query, against
// the same statements in isql. A chain without payables gets them first, once:
// every supplier with a monthly document over the three years of history,
// those due more than a month ago paid.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "ibx/IBX.h"
#include "purchasing/ContasPagar.h"
#include <QCoreApplication>

namespace {

void GeraContasPagar(TIBDatabase* db) {
  if (bancada::Valor(db, QStringLiteral("select count(*) from conpag")).toInt() > 0) return;
  TIBSQL q;
  q.SetDatabase(db);
  q.SetTransaction(db->DefaultTransaction);
  q.SQL()->Add(QStringLiteral(
      "insert into conpag (codfor, nrdoc, nrnf, datemi, datven, valor, datpag, valpag, filfat, empresa, tipo, classe,\n"
      "                    dda, usudig, datdig)\n"
      "with recursive m (n) as (select 1 from rdb$database union all select n + 1 from m where n < 36)\n"
      "select codigo, 'D' || codigo || '-' || n, n, dateadd(-30 day to venc), venc, valor,\n"
      "       iif(venc < limite, venc, null), iif(venc < limite, valor, null), mod(codigo, 10) + 1, 1, 2,\n"
      "       mod(n, 4) + 1, 'N', 'BENCH', fim\n"
      "from (select f.codigo, m.n, x.fim, dateadd(-1 month to x.fim) limite,\n"
      "             dateadd(mod(f.codigo, 28) day to dateadd(-m.n month to x.fim)) venc,\n"
      "             100 + mod(f.codigo * 37 + m.n * 11, 900) valor\n"
      "      from fornec f cross join m\n"
      "      cross join (select dateadd(1 - extract(day from current_date) day to current_date) fim from rdb$database) x)"));
  q.ExecQuery();
  db->DefaultTransaction->Commit();
  db->DefaultTransaction->StartTransaction();
}


}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  GeraContasPagar(db.get());

  TFiltroContasPagar f;
  f.Situacao = TSituacaoPagar::Todas;
  const QDate hoje = QDate::currentDate();
  f.VenctoIni = QDate(hoje.year() - 1, 1, 1);
  f.VenctoFim = QDate(hoje.year() - 1, 12, 31);
  // The list's and the totals' statements as the register and the report run them.
  TSql lista{QString::fromLatin1(kSelecaoContasPagar), QStringLiteral("where")};
  lista << CondicaoContasPagar(f) << QStringLiteral("order by ") + OrdemContasPagar(f.Ordem);
  TSql totais{QStringLiteral("select cp.nrseq, cp.valor, cp.valpag, cp.datpag, cp.datven from conpag cp where")};
  totais << CondicaoContasPagar(f);

  bancada::Compara(QStringLiteral("contas a pagar: pesquisa de %1 (lista e totais)").arg(f.VenctoIni.year()), [&] {
    TIBQuery q;
    q.SetDatabase(db.get());
    q.SetTransaction(db->DefaultTransaction);
    q.SQL()->Add(lista.Texto());
    lista.Liga(q.Params());
    q.Open();
    q.FetchAll();
    TotaisContasPagar(db.get(), f, hoje, {});
  }, bancada::DoPrograma(lista) + bancada::Comandos(QStringLiteral("\n")) + bancada::DoPrograma(totais), db->DatabaseName);

  bancada::Compara(QStringLiteral("contas a pagar: relatório de %1").arg(f.VenctoIni.year()), [&] {
    int linhas = 0;
    ConsultaContasPagar(db.get(), f, hoje, [&](const TLinhaContasPagar&) { ++linhas; });
  }, bancada::DoPrograma(lista), db->DatabaseName);
  return 0;
}
