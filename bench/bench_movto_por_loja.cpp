// The movement per branch of the chain database for its last whole month:
// the report's query function against its statement in isql.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "cash/ResumosCaixa.h"
#include "ibx/IBX.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  FiltroPeriodo f;
  // Same period as the cash report: the last day of the previous month, then the first day of that
  // month.
  f.fim = QDate::currentDate().addDays(1 - QDate::currentDate().day()).addDays(-1);
  f.inicio = f.fim.addDays(1 - f.fim.day());
  // Correlated on f.codigo of the outer filiais row, so each subselect sums only that branch;
  // between includes both ends of the period, and only sales whose situac is null count.
  const QString vendas = QStringLiteral(" from vendas v where v.filial = f.codigo and v.data between :INI and :FIM and v.situac is null");
  const QString pagtos = QStringLiteral(" from pagtvend pg where pg.filpag = f.codigo and pg.datpag between :INI and :FIM");
  // %1 is the table alias, v for sales and r for receipts; each column is wrapped in coalesce so
  // one null payment does not make the whole sum null.
  const QString bancarias = QStringLiteral("+coalesce(%1.valpagdep, 0)+coalesce(%1.valpagdoc, 0)+coalesce(%1.valpagted, 0)"
                                           "+coalesce(%1.valpagtra, 0)+coalesce(%1.valpagpix, 0)+coalesce(%1.valpagbol, 0)"
                                           "+coalesce(%1.valpagbanout, 0)");
  // One row per branch, each column a subselect: discounts and interest are split by sign, valacr
  // < 0 or > 0 for sales and valpagj for payments, so a branch without such movement gets null in
  // that column.
  QString sql =
      QStringLiteral("select f.codigo, (select sum(v.valliq)") + vendas + QStringLiteral(") venda, (select sum(v.valacr)") +
      vendas + QStringLiteral(" and v.valacr < 0) desc_venda, (select sum(v.valacr)") + vendas +
      QStringLiteral(" and v.valacr > 0) juros_venda, (select sum(coalesce(v.pagdinhei, 0)+coalesce(v.pagcheque, 0)"
                     "+coalesce(v.pagchepre, 0)+coalesce(v.pagcardeb, 0)+coalesce(v.pagcardeb2, 0)"
                     "+coalesce(v.pagcarcre, 0)+coalesce(v.pagcarcre2, 0)") +
      bancarias.arg(QLatin1Char('v')) + QLatin1Char(')') + vendas +
      QStringLiteral(") dich_venda, (select sum(coalesce(r.pagdinhei, 0)+coalesce(r.pagcheque, 0)+coalesce(r.pagcardeb, 0)"
                     "+coalesce(r.pagchepre, 0)") +
      bancarias.arg(QLatin1Char('r')) +
      QStringLiteral(") from recpre r where r.filrec = f.codigo and r.datrec between :INI and :FIM) dich_recpre,"
                     " (select sum(pg.valpagj)") +
      pagtos + QStringLiteral(" and pg.valpagj < 0) desc_pagtvend, (select sum(pg.valpagj)") + pagtos +
      QStringLiteral(" and pg.valpagj > 0) juros_pagtvend from filiais f order by f.codigo;");
  // Only the period is bound; there is no branch value, since every branch is its own row.
  const bancada::Comandos comandos = bancada::DoPrograma(sql, {{QStringLiteral("INI"), f.inicio}, {QStringLiteral("FIM"), f.fim}});
  qsizetype lojas = 0;
  bancada::Compara(QStringLiteral("movimento por loja, %1").arg(f.inicio.toString(QStringLiteral("MM/yyyy"))),
                   [&] {
                     lojas = 0;
                     ConsultaMovtoPorLoja(db.get(), db->DefaultTransaction, f, [&](const LinhaMovtoLoja& l) {
                       // The bool adds 1 for each data line and 0 otherwise, so lojas counts
                       // branches.
                       lojas += l.tipo == TTipoLinha::Dados;
                     });
                   }, comandos, db->DatabaseName);
  std::printf("  (%lld lojas)\n", static_cast<long long>(lojas));
  return 0;
}
