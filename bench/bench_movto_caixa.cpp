// The cash movement of one register of the head office for the last whole
// month of the chain database (period mode, complete report): the report's
// query function against its five statements in isql.
#include "Bancada.h"
#include "cash/ConsultasCaixa.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  FiltroMovtoCaixa f;
  f.filial = 1;
  f.caixa = bancada::Valor(db.get(), QStringLiteral("select min(CAIXA) from VENDAS where FILIAL = 1")).toInt();
  // Last day of the previous month: on day 15, adding 1 - 15 days reaches day 1, and one day back
  // lands on the previous month's last day, whatever its length.
  f.fim = QDate::currentDate().addDays(1 - QDate::currentDate().day()).addDays(-1);
  // First day of that same month: a fim on day 30 moves back 29 days.
  f.inicio = f.fim.addDays(1 - f.fim.day());
  f.diario = false;
  const ConfigMovtoCaixa config;
  // The client columns are shared by the sales and the receipts statements; both left join
  // clientes, so a sale or receipt without a client still yields its row.
  const QString cliente = QStringLiteral(
      "c.nome, c.fones, c.celular, c.fontrab, c.codasscob, c.devasscob, c.regspc, c.spc_pela_loja, c.tem_cartao_fidelidade");
  // The card totals as the report reads them: one grouped statement.
  const QString cartoesVenda = QStringLiteral(
      "select v.%1 emp, %2 deb, %3 cre, cast(0 as numeric(15,2)) debrec from vendas v where v.data >= :INI"
      " and v.data <= :FIM and v.filial = :FILIAL and v.caixa = :CAIXA and v.situac is null and v.%1 is not null");
  // Five statements, split by ";\n": the sales with their client, the Credia receipts, the cash
  // entries, the cash exits and the card totals. In the last, cartoesVenda is filled once per card
  // column of vendas. %1 both names the card company column and requires it not null, %2 is the
  // debit and %3 the credit. Those four branches always give debrec 0, and only the recpre branch
  // fills it, so each card company sums debit, credit and receipt debit apart.
  QString sql =
      QStringLiteral(
          "select v.nrseq, v.data, v.hora, v.usucad, v.codcli, v.valliq, v.vended, v.situac, v.obs, v.qtdpar, v.qtdparq, "
          "v.pagdinhei, v.pagcheque, v.pagchepre, v.pagcardeb, v.pagcardeb2, v.pagcarcre, v.pagcarcre2, v.pagcredia, "
          "v.pagcreter, v.pagconven, v.pagfolha, v.pagvalcom, v.pagvaltro, v.pagvalpre, v.pagvalbri, v.valvaltroger, "
          "v.valpagdep, v.valpagdoc, v.valpagted, v.valpagtra, v.valpagpix, v.valpagbol, v.valpagbanout, ") +
      cliente +
      QStringLiteral(" from vendas v left join clientes c on c.codigo = v.codcli where v.data >= :INI and v.data <= :FIM"
                     " and v.filial = :FILIAL and v.caixa = :CAIXA order by v.nrseq;\n"
                     "select r.nrseq, r.datrec, r.hora, r.usuario, r.codcli, r.pagdinhei, r.pagcheque, r.pagchepre, "
                     "r.pagcardeb, r.valpagdep, r.valpagdoc, r.valpagted, r.valpagtra, r.valpagpix, r.valpagbol, "
                     "r.valpagbanout, ") +
      cliente +
      QStringLiteral(" from recpre r left join clientes c on c.codigo = r.codcli where r.datrec >= :INI and r.datrec <= :FIM"
                     " and r.forpag = 'Credia' and r.filrec = :FILIAL and r.cairec = :CAIXA order by r.nrseq;\n"
                     "select * from entradascxa where data >= :INI and data <= :FIM and filial = :FILIAL and caixa = :CAIXA"
                     " order by nrseq;\n"
                     "select * from saidascxa where data >= :INI and data <= :FIM and filial = :FILIAL and caixa = :CAIXA"
                     " order by nrseq;\n"
                     "select ec.codigo, ec.nomfan, sum(x.deb) totdeb, sum(x.cre) totcre, sum(x.debrec) totdebrec from (") +
      cartoesVenda.arg(QStringLiteral("empcardeb"), QStringLiteral("v.pagcardeb"), QStringLiteral("cast(0 as numeric(15,2))")) +
      QStringLiteral(" union all ") + cartoesVenda.arg(QStringLiteral("empcardeb2"), QStringLiteral("v.pagcardeb2"), QStringLiteral("0")) +
      QStringLiteral(" union all ") + cartoesVenda.arg(QStringLiteral("empcarcre"), QStringLiteral("0"), QStringLiteral("v.pagcarcre")) +
      QStringLiteral(" union all ") + cartoesVenda.arg(QStringLiteral("empcarcre2"), QStringLiteral("0"), QStringLiteral("v.pagcarcre2")) +
      QStringLiteral(" union all select r.empcardeb, 0, 0, r.pagcardeb from recpre r where r.forpag = 'Credia'"
                     " and r.filrec = :FILIAL and r.cairec = :CAIXA and r.datrec >= :INI and r.datrec <= :FIM"
                     " and r.empcardeb is not null) x join empcartao ec on ec.codigo = x.emp"
                     " group by ec.codigo, ec.nomfan order by ec.codigo;");
  // Every :INI, :FIM, :FILIAL and :CAIXA in the five statements takes its value from the same
  // filter the query function gets.
  const bancada::Comandos comandos = bancada::DoPrograma(
      sql, {{QStringLiteral("INI"), f.inicio}, {QStringLiteral("FIM"), f.fim}, {QStringLiteral("FILIAL"), f.filial},
            {QStringLiteral("CAIXA"), f.caixa}});
  qsizetype vendas = 0;
  bancada::Compara(QStringLiteral("movimento do caixa %1 da filial %2, %3").arg(f.caixa).arg(f.filial).arg(f.inicio.toString(QStringLiteral("MM/yyyy"))),
                   [&] {
                     // Reset inside the timed function, since the comparison may run it more than
                     // once; the printed count is then of one run, not a sum of runs.
                     vendas = 0;
                     ConsultaMovtoCaixa(db.get(), db->DefaultTransaction, f, config, [&](const LinhaMovtoCaixa& l) {
                       // Only data lines of the sales section are counted; the other sections and
                       // any line of another type are passed over.
                       if (l.secao == SecaoMovtoCaixa::Vendas && l.tipo == TTipoLinha::Dados) ++vendas;
                     });
                   }, comandos,
                   db->DatabaseName);
  // qsizetype is cast to long long to match %lld whatever its width on the platform.
  std::printf("  (%lld vendas)\n", static_cast<long long>(vendas));
  return 0;
}
