// Card-sales checking on the chain database: the load of one day of one
// branch and card company, and the rebuild of one month's summaries. The
// rebuild commits (it is one transaction by design) and replaces the month's
// summaries by the same computed rows on every run; isql runs the same
// statements and rolls them back.
#include "Bancada.h"
#include "cash/ConsultasCartoes.h"
#include "ibx/IBX.h"
#include <QCoreApplication>
#include <QDate>

namespace {

// Puts a date between single quotes in yyyy-MM-dd form, so it can be written into the statements
// that isql runs as a literal.
QString Lit(const QDate& d) { return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\''); }

// The upserts the rebuild runs for the month, as literal statements.
QString UpsertsDoMes(TIBDatabase* db, const QDate& ini, const QDate& fim) {
  // One upsert statement per grouped row. The credit rows come first, then the debit rows.
  QString sql;
  TIBSQL q;
  q.SetDatabase(db);
  q.SetTransaction(db->DefaultTransaction);
  // Groups credit sales per day, branch, card company and instalment count. minvalue caps the
  // count at 24, so a sale in 30 instalments is summed into the 24 column. The join keeps only
  // companies listed in EMPCARTAO.
  q.SQL()->Add(QStringLiteral("select v.DATA, v.FILIAL, v.EMPCARCRE, minvalue(v.QTDPARCC, 24) N, sum(v.PAGCARCRE) V "
                              "from VENDAS v join EMPCARTAO e on e.CODIGO = v.EMPCARCRE where v.SITUAC is null "
                              "and v.PAGCARCRE <> 0 and v.QTDPARCC >= 1 and v.DATA between %1 and %2 "
                              "group by 1, 2, 3, 4")
                   .arg(Lit(ini), Lit(fim)));
  for (q.ExecQuery(); !q.Eof(); q.Next()) {
    // n chooses the VALCRE<n>X column. The matching TAXCRE and PRACRE columns are written as 0.
    const int n = q.Fields(3)->AsInteger();
    // "matching (FILIAL, DATA, EMPCARTAO)" makes a second statement for the same branch, day and
    // company update the existing row instead of adding one. That is how the debit pass below
    // fills the same row the credit pass created. Amounts are printed fixed with 2 decimals.
    sql += QStringLiteral("update or insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALCRE%1X, TAXCRE%1X, PRACRE%1X) "
                          "values (%2, %3, %4, %5, 0, 0) matching (FILIAL, DATA, EMPCARTAO);\n")
               .arg(n)
               .arg(q.Fields(1)->AsInteger())
               .arg(Lit(q.Fields(0)->AsDate()))
               .arg(q.Fields(2)->AsInteger())
               .arg(q.Fields(4)->AsCurrency().ToDouble(), 0, 'f', 2);
  }
  q.Close();
  // SQL()->Add appends. Without Clear, the debit query would follow the credit query in the same
  // text.
  q.SQL()->Clear();
  // Debit amounts come from three sources: a sale's first and second debit card, and receipts
  // dated and placed by DATREC and FILREC. They are summed per day, branch and company.
  q.SQL()->Add(QStringLiteral("select DATA, FILIAL, EMP, sum(V) from (select DATA, FILIAL, EMPCARDEB EMP, PAGCARDEB V "
                              "from VENDAS where SITUAC is null and PAGCARDEB <> 0 and DATA between %1 and %2 "
                              "union all select DATREC, FILREC, EMPCARDEB, PAGCARDEB from RECPRE where PAGCARDEB <> 0 "
                              "and DATREC between %1 and %2 union all select DATA, FILIAL, EMPCARDEB2, PAGCARDEB2 "
                              "from VENDAS where SITUAC is null and PAGCARDEB2 <> 0 and DATA between %1 and %2) t "
                              "where EMP in (select CODIGO from EMPCARTAO) group by 1, 2, 3")
                   .arg(Lit(ini), Lit(fim)));
  for (q.ExecQuery(); !q.Eof(); q.Next())
    sql += QStringLiteral("update or insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, TAXDEB, PRADEB) "
                          "values (%1, %2, %3, %4, 0, 0) matching (FILIAL, DATA, EMPCARTAO);\n")
               .arg(q.Fields(1)->AsInteger())
               .arg(Lit(q.Fields(0)->AsDate()))
               .arg(q.Fields(2)->AsInteger())
               .arg(q.Fields(3)->AsCurrency().ToDouble(), 0, 'f', 2);
  q.Close();
  return sql;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  // addDays(1 - day) moves to the 1st of the month, and the further -1 gives the last day of the
  // previous month. For example, on the 20th: addDays(-19) reaches the 1st, then one more day
  // back.
  const QDate fimHistoria = QDate::currentDate().addDays(1 - QDate::currentDate().day()).addDays(-1);
  // Fifteen days before that last day always falls inside the previous month.
  const QDate dia = fimHistoria.addDays(-15);
  TIBTransaction tr;
  tr.SetDefaultDatabase(db.get());
  // Takes the first card company read. value(0) yields a default EmpresaCartao when none is read.
  // tr is committed here and then reused by the measured load.
  const EmpresaCartao empresa = LeEmpresasCartao(db.get(), &tr).value(0);
  tr.Commit();

  // The load's statements for isql: the day's stored summary for branch 1, that day's sales of
  // branch 1, and its debit-card receipts for the company.
  const QString carga =
      QStringLiteral("select * from RESVENCAR where DATA = %1 and FILIAL = 1 and EMPCARTAO = %2;\n"
                     "select EMPCARDEB, EMPCARDEB2, EMPCARCRE, EMPCARCRE2, PAGCARDEB, PAGCARDEB2, PAGCARCRE, "
                     "PAGCARCRE2, QTDPARCC, QTDPARCC2 from VENDAS where DATA = %1 and SITUAC is null and FILIAL = 1;\n"
                     "select sum(PAGCARDEB), count(EMPCARDEB) from RECPRE where DATREC = %1 and FILREC = 1 "
                     "and EMPCARDEB = %2;\n")
          .arg(Lit(dia))
          .arg(empresa.codigo);
  bancada::Compara(QStringLiteral("carga de um dia, filial 1, cartão ") + QString::number(empresa.codigo), [&] {
    CarregaResumoCartao(db.get(), &tr, 1, dia, empresa);
    ConsultaSistemaCartao(db.get(), &tr, 1, dia, empresa.codigo);
  }, carga, db->DatabaseName, 5, [&] { tr.Commit(); });

  // Spans dia's whole month. For example, with dia on the 16th of a 30-day month, ini is the 1st
  // and fim is ini plus a month less a day, the 30th.
  const QDate ini = dia.addDays(1 - dia.day()), fim = ini.addMonths(1).addDays(-1);
  // UpsertsDoMes runs once here, before any measured run. Its literal rows are taken from the data
  // as it stands at that moment.
  const QString reconstrucao =
      QStringLiteral("delete from RESVENCAR where DATA between %1 and %2;\n"
                     "select DATA, FILIAL, EMP, sum(V) from (select DATA, FILIAL, EMPCARDEB EMP, PAGCARDEB V from VENDAS "
                     "where SITUAC is null and PAGCARDEB <> 0 and DATA between %1 and %2 union all select DATREC, FILREC, "
                     "EMPCARDEB, PAGCARDEB from RECPRE where PAGCARDEB <> 0 and DATREC between %1 and %2 union all "
                     "select DATA, FILIAL, EMPCARDEB2, PAGCARDEB2 from VENDAS where SITUAC is null and PAGCARDEB2 <> 0 "
                     "and DATA between %1 and %2) t group by 1, 2, 3;\n")
          .arg(Lit(ini), Lit(fim)) +
      QStringLiteral("select DATA, FILIAL, EMP, N, sum(V) from (select DATA, FILIAL, EMPCARCRE EMP, "
                     "minvalue(QTDPARCC, 24) N, PAGCARCRE V from VENDAS where SITUAC is null and PAGCARCRE <> 0 "
                     "and DATA between %1 and %2 union all select DATA, FILIAL, EMPCARCRE2, minvalue(QTDPARCC2, 24), "
                     "PAGCARCRE2 from VENDAS where SITUAC is null and PAGCARCRE2 <> 0 and DATA between %1 and %2) t "
                     "where N >= 1 group by 1, 2, 3, 4;\n")
          .arg(Lit(ini), Lit(fim)) +
      UpsertsDoMes(db.get(), ini, fim);
  bancada::Compara(QStringLiteral("reconstrução de um mês (") + ini.toString(QStringLiteral("MM/yyyy")) +
                       QStringLiteral(")"),
                   [&] { ReconstroiResumosCartao(db.get(), &tr, ini, fim); }, reconstrucao, db->DatabaseName, 3);
  return 0;
}
