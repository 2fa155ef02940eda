/*
 * Builds the SQL for the three cash reports that span many registers, runs each through TConsulta
 * in the caller's transaction, and hands every row to the caller's sink as it is read. The last
 * row handed on is always a total that is summed in C++ from those same rows. The per-branch
 * reports select from FILIAIS, with one correlated subselect per money column. The differences
 * report selects one row per SALDOSCXA row, with subselects matched on its date, branch and
 * register. SomaColunas turns any column list into one sum that tolerates NULL, and `bancarias`
 * adds the same payment columns to the receipt sums of all three reports.
 */
#include "cash/ResumosCaixa.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"

namespace {

// A payment columns' sum with every NULL column read as 0.
QString SomaColunas(const QString& alias, const QStringList& colunas) {
  // Example: alias "v" with columns {"a","b"} gives "sum(coalesce(v.a, 0)+coalesce(v.b, 0))". An
  // empty list would give "sum()", so ConsultaDiferCaixa, whose lists can be empty, goes through
  // its own `soma` wrapper.
  QStringList partes;
  for (const QString& c : colunas) partes << QStringLiteral("coalesce(%1.%2, 0)").arg(alias, c);
  return QStringLiteral("sum(") + partes.join(QLatin1Char('+')) + QLatin1Char(')');
}

// Payment columns that are added to the receipt sums of every report in this file. A column added
// here changes the movement, summary and differences figures together.
const QStringList bancarias = {QStringLiteral("valpagdep"), QStringLiteral("valpagdoc"), QStringLiteral("valpagted"),
                               QStringLiteral("valpagtra"), QStringLiteral("valpagpix"), QStringLiteral("valpagbol"),
                               QStringLiteral("valpagbanout")};

}  // namespace

void ConsultaMovtoPorLoja(TIBDatabase* banco, TIBTransaction* tr, const FiltroPeriodo& filtro,
                          const TSaida<LinhaMovtoLoja>& saida) {
  // The shared tail of the sales subselects, reused four times. It ends without a closing
  // parenthesis so that some columns can append an extra condition, such as " and v.valacr < 0",
  // before closing it.
  const QString vendas = QStringLiteral(" from vendas v where v.filial = f.codigo and v.data between :INI and :FIM"
                                        " and v.situac is null");
  // The same kind of reusable tail for PAGTVEND, matched on the paying branch and payment date.
  const QString pagtos = QStringLiteral(" from pagtvend pg where pg.filpag = f.codigo and pg.datpag between :INI and :FIM");
  // One row per branch. VENDA sums valliq. DESC_VENDA and JUROS_VENDA split valacr by sign: sales
  // with valacr -5 and +3 give -5 and 3. DICH_VENDA and DICH_RECPRE sum the payment columns of the
  // sales and of RECPRE. The PAGTVEND subselects split valpagj by sign in the same way.
  const QString sql =
      QStringLiteral("select f.codigo, (select sum(v.valliq)") + vendas + QStringLiteral(") venda, (select sum(v.valacr)") +
      vendas + QStringLiteral(" and v.valacr < 0) desc_venda, (select sum(v.valacr)") + vendas +
      QStringLiteral(" and v.valacr > 0) juros_venda, (select ") +
      SomaColunas(QStringLiteral("v"), QStringList{QStringLiteral("pagdinhei"), QStringLiteral("pagcheque"),
                                                  QStringLiteral("pagchepre"), QStringLiteral("pagcardeb"),
                                                  QStringLiteral("pagcardeb2"), QStringLiteral("pagcarcre"),
                                                  QStringLiteral("pagcarcre2")} +
                                           bancarias) +
      vendas + QStringLiteral(") dich_venda, (select ") +
      SomaColunas(QStringLiteral("r"), QStringList{QStringLiteral("pagdinhei"), QStringLiteral("pagcheque"),
                                                  QStringLiteral("pagcardeb"), QStringLiteral("pagchepre")} +
                                           bancarias) +
      QStringLiteral(" from recpre r where r.filrec = f.codigo and r.datrec between :INI and :FIM) dich_recpre,"
                     " (select sum(pg.valpagj)") +
      pagtos + QStringLiteral(" and pg.valpagj < 0) desc_pagtvend, (select sum(pg.valpagj)") + pagtos +
      QStringLiteral(" and pg.valpagj > 0) juros_pagtvend from filiais f order by f.codigo");
  TConsulta c(banco, sql, tr);
  c.Param("INI", filtro.inicio).Param("FIM", filtro.fim);
  // The column positions are looked up once, so the loop reads each value by index.
  const int codigo = c.Coluna("CODIGO"), venda = c.Coluna("VENDA"), dichVenda = c.Coluna("DICH_VENDA"),
            dichRecpre = c.Coluna("DICH_RECPRE"), descVenda = c.Coluna("DESC_VENDA"),
            jurosVenda = c.Coluna("JUROS_VENDA"), descRec = c.Coluna("DESC_PAGTVEND"),
            jurosRec = c.Coluna("JUROS_PAGTVEND");
  // Collects the same six amounts that each data row carries; its branch cell holds the label
  // instead of a code.
  LinhaMovtoLoja total;
  total.tipo = TTipoLinha::Total;
  total.loja = QStringLiteral("Totais:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    // The receipt column joins both sources: a branch with 100 received on sales and 40 on RECPRE
    // shows 140.
    const LinhaMovtoLoja l{TTipoLinha::Dados,   c.Texto(codigo),      c.Dinheiro(venda),
                           c.Dinheiro(dichVenda) + c.Dinheiro(dichRecpre), c.Dinheiro(descVenda),
                           c.Dinheiro(jurosVenda), c.Dinheiro(descRec), c.Dinheiro(jurosRec)};
    total.venda += l.venda;
    total.recebimento += l.recebimento;
    total.descVenda += l.descVenda;
    total.jurosVenda += l.jurosVenda;
    total.descRec += l.descRec;
    total.jurosRec += l.jurosRec;
    // Each branch row goes to the sink before the next fetch, in branch-code order.
    saida(l);
  }
  // Sent after the loop whether or not any branch row was read.
  saida(total);
}

// The four columns per branch are: sales paid in cash-like means when forpag is 'AVista'; the same
// means for every other forpag; the deferred means (pagchepre, pagcarcre, pagcarcre2) for the
// other forpag values; and PAGTVEND payments, with their juros, on sales whose forpag is 'Credia'
// and whose vended is not 'SALDO'.
void ConsultaResumoMovto(TIBDatabase* banco, TIBTransaction* tr, const FiltroResumoMovto& filtro,
                         const TSaida<LinhaResumoMovto>& saida) {
  const QString avista =
      SomaColunas(QStringLiteral("v"), QStringList{QStringLiteral("pagdinhei"), QStringLiteral("pagcheque"),
                                                  QStringLiteral("pagcardeb"), QStringLiteral("pagcardeb2")} +
                                           bancarias);
  // Ends on "v.forpag " so each use appends its own comparison, "= 'AVista'" or "<> 'AVista'".
  // Under SQL rules a sale with a NULL forpag matches neither comparison.
  const QString vendas = QStringLiteral(" from vendas v where v.filial = f.codigo and v.data between :INI and :FIM"
                                        " and v.situac is null and v.forpag ");
  QString sql = QStringLiteral("select f.codigo, (select ") + avista + vendas +
                QStringLiteral("= 'AVista') venda_avista, (select ") + avista + vendas +
                QStringLiteral("<> 'AVista') venda_entradas, (select ") +
                SomaColunas(QStringLiteral("v"), {QStringLiteral("pagchepre"), QStringLiteral("pagcarcre"),
                                                 QStringLiteral("pagcarcre2")}) +
                vendas +
                QStringLiteral(
                    "<> 'AVista') venda_checar, (select sum(coalesce(pg.valpagp, 0) + coalesce(pg.valpagj, 0))"
                    " from pagtvend pg left join vendas v on v.nrseq = pg.nrseq where pg.filpag = f.codigo"
                    " and pg.datpag between :INI and :FIM and v.forpag = 'Credia' and v.vended <> 'SALDO'"
                    " and v.situac is null) recpre from filiais f");
  // The constant condition lets the optional branch filter always begin with "and".
  sql += QStringLiteral(" where 1 = 1");
  if (!filtro.todasFiliais) sql += QStringLiteral(" and f.codigo = :FILIAL");
  sql += QStringLiteral(" order by f.codigo");
  TConsulta c(banco, sql, tr);
  c.Param("INI", filtro.inicio).Param("FIM", filtro.fim);
  // FILIAL is bound only when its placeholder was added to the SQL above, under the same
  // condition.
  if (!filtro.todasFiliais) c.Param("FILIAL", filtro.filial);
  const int codigo = c.Coluna("CODIGO"), avistaC = c.Coluna("VENDA_AVISTA"), entradasC = c.Coluna("VENDA_ENTRADAS"),
            checarC = c.Coluna("VENDA_CHECAR"), recpreC = c.Coluna("RECPRE");
  LinhaResumoMovto total;
  total.tipo = TTipoLinha::Total;
  total.loja = QStringLiteral("Totais:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    // The data row's fields follow the struct's order: type, branch, then the four amounts in the
    // order they are selected.
    const LinhaResumoMovto l{TTipoLinha::Dados, c.Texto(codigo), c.Dinheiro(avistaC), c.Dinheiro(entradasC),
                             c.Dinheiro(checarC), c.Dinheiro(recpreC)};
    total.vendaAvista += l.vendaAvista;
    total.vendaEntradas += l.vendaEntradas;
    total.vendaChecar += l.vendaChecar;
    total.recebimentos += l.recebimentos;
    saida(l);
  }
  saida(total);
}

// The register's drawer flags build two column lists. `venda` applies to sales and `recebimento`
// to RECPRE receipts. Some means count only on sales. Example: with only cxDinhei and cxCarcre
// set, venda = {pagdinhei, pagcarcre, pagcarcre2} and recebimento = {pagdinhei}.
void ConsultaDiferCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroDiferCaixa& filtro,
                        const TSaida<LinhaDiferCaixa>& saida) {
  const ConfigMovtoCaixa& m = filtro.meios;
  QStringList venda, recebimento;
  // Adds the same columns to both lists, for means that count on sales and on receipts alike.
  auto ambos = [&](const QStringList& colunas) {
    venda << colunas;
    recebimento << colunas;
  };
  if (m.cxDinhei) ambos({QStringLiteral("pagdinhei")});
  if (m.cxCheque) ambos({QStringLiteral("pagcheque")});
  if (m.cxChepre) ambos({QStringLiteral("pagchepre")});
  // pagcardeb counts on both lists; pagcardeb2 counts only on sales.
  if (m.cxCardeb) {
    venda << QStringLiteral("pagcardeb2");
    ambos({QStringLiteral("pagcardeb")});
  }
  if (m.cxCarcre) venda << QStringLiteral("pagcarcre") << QStringLiteral("pagcarcre2");
  if (m.cxFolha) venda << QStringLiteral("pagfolha");
  if (m.cxVales)
    venda << QStringLiteral("pagvalcom") << QStringLiteral("pagvaltro") << QStringLiteral("pagvalpre")
          << QStringLiteral("pagvalbri");
  if (m.cxConven) venda << QStringLiteral("pagconven");
  if (m.cxBancos) ambos(bancarias);
  // No counted means: the column is zero instead of an empty sum.
  auto soma = [](const QString& alias, const QStringList& colunas) {
    return colunas.isEmpty() ? QStringLiteral("sum(0)") : SomaColunas(alias, colunas);
  };
  // For each stored day of a register, the query sums the chosen sales columns, the chosen RECPRE
  // columns with forpag 'Credia', and the three value columns of the cash entries and exits. All
  // of them are matched on the same date, branch and register as the SALDOSCXA row.
  QString sql =
      QStringLiteral("select\n  (select ") + soma(QStringLiteral("v"), venda) +
      QStringLiteral(
          "\n   from vendas v\n   where v.data = sa.data and v.filial = sa.filial and v.caixa = sa.caixa and v.situac is null)"
          " as recebven,\n  (select ") +
      soma(QStringLiteral("r"), recebimento) +
      QStringLiteral(
          "\n   from recpre r\n   where r.datrec = sa.data and r.filrec = sa.filial and r.cairec = sa.caixa and r.forpag = 'Credia')"
          " as recebpre,\n"
          "  (select sum(coalesce(ec.valor,0)+coalesce(ec.valor_chevis,0)+coalesce(ec.valor_chepre,0))\n"
          "   from entradascxa ec\n   where ec.data = sa.data and ec.filial = sa.filial and ec.caixa = sa.caixa) as entcai,\n"
          "  (select sum(coalesce(sc.valor,0)+coalesce(sc.valor_chevis,0)+coalesce(sc.valor_chepre,0))\n"
          "   from saidascxa sc\n   where sc.data = sa.data and sc.filial = sa.filial and sc.caixa = sa.caixa) as saicai,\n"
          "  sa.data, sa.filial, sa.caixa, sa.salini, sa.salfim from saldoscxa sa\nwhere sa.data between :INI and :FIM\n");
  if (!filtro.todasFiliais) sql += QStringLiteral("and sa.filial = :FILIAL\n");
  if (!filtro.todosCaixas) sql += QStringLiteral("and sa.caixa = :CAIXA\n");
  // The allowed branches are inlined as integer literals. They combine with the FILIAL filter by
  // AND, so a chosen branch outside the list gives no rows.
  if (!filtro.filiaisPermitidas.isEmpty()) {
    QStringList numeros;
    for (int f : filtro.filiaisPermitidas) numeros << QString::number(f);
    sql += QStringLiteral("and sa.filial in (") + numeros.join(QLatin1Char(',')) + QStringLiteral(")\n");
  }
  // Ordered so that the rows of one day stay together, by branch and then by register.
  sql += QStringLiteral("order by sa.data, sa.filial, sa.caixa\n");
  TConsulta c(banco, sql, tr);
  c.Param("INI", filtro.inicio).Param("FIM", filtro.fim);
  if (!filtro.todasFiliais) c.Param("FILIAL", filtro.filial);
  if (!filtro.todosCaixas) c.Param("CAIXA", filtro.caixa);
  const int data = c.Coluna("DATA"), salini = c.Coluna("SALINI"), recebven = c.Coluna("RECEBVEN"),
            recebpre = c.Coluna("RECEBPRE"), entcai = c.Coluna("ENTCAI"), saicai = c.Coluna("SAICAI"),
            salfim = c.Coluna("SALFIM");
  LinhaDiferCaixa t;
  t.tipo = TTipoLinha::Total;
  t.data = QStringLiteral("Total:");
  // One row object is reused for every record. Each loop pass rewrites all its amounts and the
  // date, and its type stays Dados.
  LinhaDiferCaixa l;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    l.data = c.Texto(data);
    l.saldoInicial = c.Dinheiro(salini);
    l.recebVendas = c.Dinheiro(recebven);
    l.recebPrest = c.Dinheiro(recebpre);
    l.entradas = c.Dinheiro(entcai);
    l.saidas = c.Dinheiro(saicai);
    // Example: opening 100, sales 300, installments 50, entries 20, exits 70 give a calculated
    // balance of 400. A stored closing balance of 390 then gives a difference of -10.
    l.saldoCalculado = l.saldoInicial + l.recebVendas + l.recebPrest + l.entradas - l.saidas;
    l.saldoReal = c.Dinheiro(salfim);
    l.diferenca = l.saldoReal - l.saldoCalculado;
    // The row is sent before it is added to the totals. The total's calculated balance and
    // difference are therefore sums of the per-row values.
    saida(l);
    t.saldoInicial += l.saldoInicial;
    t.recebVendas += l.recebVendas;
    t.recebPrest += l.recebPrest;
    t.entradas += l.entradas;
    t.saidas += l.saidas;
    t.saldoCalculado += l.saldoCalculado;
    t.saldoReal += l.saldoReal;
    t.diferenca += l.diferenca;
  }
  // The total row is sent even when no SALDOSCXA row matched; its amounts are only what was
  // accumulated.
  saida(t);
}
