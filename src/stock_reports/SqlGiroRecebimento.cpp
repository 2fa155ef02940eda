/*
 * Builds one statement. A derived table unites each item's stock, summed over every branch, with
 * its movements in the optional period. The outer select joins goods, group and sector, applies
 * the filters and sums per item. Each parameter is bound under the same test that adds its name to
 * the text, so an unused bound never appears.
 */
#include "stock_reports/SqlGiroRecebimento.h"

TSql SqlGiroRecebimento(const TFiltroGiroRecebimento& f) {
  const TFiltroEstoque& e = f.Estoque;
  TSql sql;
  // estini is stock now minus the period's movements, and outmov is what remains after sales and
  // receipts. For example, movements of 10 received, -4 sold and 1 other give movimento 7, vendas
  // 4, compras 10, and outmov 7 + 4 - 10 = 1.
  sql << QStringLiteral("select un.codite, max(un.codmer) codmer, max(me2.marca) marca, max(me2.refer) refer,")
      << QStringLiteral("max(me2.descri) descri, max(me2.colecao) colecao, max(it2.comple) comple, max(it2.tam) tam,")
      << QStringLiteral("max(me2.precus) precus, max(me2.preven) preven, max(me2.ultrec) ultrec,")
      << QStringLiteral("sum(un.estatu) estatu, sum(un.estatu - un.movimento) estini, sum(un.compras) compras,")
      << QStringLiteral("sum(un.vendas) vendas, sum(un.movimento + un.vendas - un.compras) outmov,")
      << QStringLiteral("case when max(me2.precus) <> 0")
      << QStringLiteral("  then cast(max(me2.preven) as double precision) / max(me2.precus) * 100 - 100 else 0 end markup,")
      << QStringLiteral("coalesce(cast(:HOJE as date) - max(me2.ultrec), 0) dias_ultrec")
      << QStringLiteral("from (")
      << QStringLiteral("select it.codite, max(it.codmer) codmer, sum(qt.estatu) estatu, 0 vendas, 0 compras, 0 movimento")
      << QStringLiteral("from qtest qt")
      << QStringLiteral("join itens it on it.codite = qt.codite")
      << QStringLiteral("group by 1")
      << QStringLiteral("union all")
      << QStringLiteral("select it.codite, max(it.codmer) codmer, 0 estatu,")
      << QStringLiteral("-sum(mv.qtde * case mv.tipmov when 20 then 1 else 0 end) vendas,")
      << (f.ComEstornos ? QStringLiteral("sum(mv.qtde * case mv.tipmov when 11 then 1 when 26 then 1 else 0 end) compras,")
                        : QStringLiteral("sum(mv.qtde * case mv.tipmov when 11 then 1 else 0 end) compras,"))
      << QStringLiteral("sum(mv.qtde) movimento")
      << QStringLiteral("from movest mv")
      << QStringLiteral("join itens it on it.codite = mv.codite")
      << QStringLiteral("where 1 = 1");
  // The "where 1 = 1" above lets each period bound add an "and" on its own. A blank bound sums the
  // movements without that limit.
  if (e.Inicio.isValid()) sql << QStringLiteral("  and mv.data >= :INI");
  if (e.Fim.isValid()) sql << QStringLiteral("  and mv.data <= :FIM");
  sql << QStringLiteral("group by 1")
      << QStringLiteral(") un")
      << QStringLiteral("join itens it2 on it2.codite = un.codite")
      << QStringLiteral("join mercad me2 on me2.codmer = it2.codmer")
      << QStringLiteral("left join grest gr2 on gr2.codigo = me2.grupo")
      << QStringLiteral("left join setest se2 on se2.codigo = gr2.setor")
      << QStringLiteral("where me2.codmer > 0");
  // The classification filters act on the joined goods in the outer query. The derived table is
  // restricted by nothing but the period.
  sql.Codigo(QStringLiteral("me2.colecao"), e.Colecao)
      .Codigo(QStringLiteral("me2.marca"), e.Marca)
      .Codigo(QStringLiteral("se2.depto"), e.Departamento)
      .Codigo(QStringLiteral("gr2.setor"), e.Setor)
      .Codigo(QStringLiteral("me2.grupo"), e.Grupo);
  sql.Igual(QStringLiteral("me2.refer"), e.Referencia, false);
  if (f.UltRecIni.isValid()) sql << QStringLiteral("and me2.ultrec >= :ULTINI");
  if (f.UltRecFim.isValid()) sql << QStringLiteral("and me2.ultrec <= :ULTFIM");
  sql << QStringLiteral("group by 1");
  // The having tests the stock summed over every branch, so an item whose total is zero is dropped
  // even when single branches hold stock.
  if (f.SoEmEstoque) sql << QStringLiteral("having sum(un.estatu) <> 0");
  // The item code last keeps the sizes of one colour in a steady order.
  sql << (f.PorDescricao ? QStringLiteral("order by 5, 6, 7, 1") : QStringLiteral("order by 4, 6, 7, 1"));
  sql.Param(QStringLiteral("HOJE"), f.Hoje);
  if (e.Inicio.isValid()) sql.Param(QStringLiteral("INI"), e.Inicio);
  if (e.Fim.isValid()) sql.Param(QStringLiteral("FIM"), e.Fim);
  if (f.UltRecIni.isValid()) sql.Param(QStringLiteral("ULTINI"), f.UltRecIni);
  if (f.UltRecFim.isValid()) sql.Param(QStringLiteral("ULTFIM"), f.UltRecFim);
  return sql;
}
