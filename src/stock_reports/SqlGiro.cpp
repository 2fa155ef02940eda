/*
 * Builds the turnover derived table as a union of parts, each grouped by item and also by branch
 * when PorFilial is set. The parts are today's stock, the period's movements, optionally the
 * period's sales value and cost, and the movements from the day after the period up to the
 * server's date. Parte pads every part to one column list so the union lines up by position.
 * LigaGiro binds the names the text uses, and TFigurasGiro turns one summed row into the report's
 * five figures.
 */
#include "stock_reports/SqlGiro.h"
#include "rtl/SysUtils.h"
#include "shared/FiltrosRelatorio.h"

namespace {

// One part of the union: the item (and branch) columns first, then the
// figures in the order of the derived table.
QString Parte(const TOpcoesGiro& o, const QString& filial, const QStringList& figuras, const QString& corpo,
              const QString& grupo) {
  QStringList colunas{QStringLiteral("estatu"), QStringLiteral("vendas"), QStringLiteral("compras"),
                      QStringLiteral("movim2"), QStringLiteral("movim1")};
  // The two value columns go into every part, not only the sales part, so all parts keep the same
  // width whenever ValoresVenda is set.
  if (o.ValoresVenda) colunas << QStringLiteral("vendas_valor") << QStringLiteral("vendas_custo");
  QStringList sel{QStringLiteral("it.codite")};
  if (o.PorFilial) sel << filial + QStringLiteral(" filial");
  // A missing or empty figure becomes the literal 0 under its column's name. For example, the
  // figures {"", "sum(mv.qtde)"} give 0 estatu and sum(mv.qtde) vendas, then 0 for compras, movim2
  // and movim1.
  for (int i = 0; i < colunas.size(); ++i) sel << (i < figuras.size() && !figuras[i].isEmpty() ? figuras[i] : QStringLiteral("0")) + QLatin1Char(' ') + colunas[i];
  return QStringLiteral("select ") + sel.join(QStringLiteral(", ")) + QLatin1Char('\n') + corpo +
         QStringLiteral("\ngroup by it.codite") + (o.PorFilial ? QStringLiteral(", ") + grupo : QString());
}

}  // namespace

QString TabelaGiro(const TOpcoesGiro& o) {
  // The movement parts already open their where on the dates, so the branch equality and the group
  // restriction are appended here as further conditions.
  const auto filial = [&](const QString& coluna) {
    return (o.Filial ? QStringLiteral("\n  and ") + coluna + QStringLiteral(" = :FILIAL") : QString()) +
           RestricaoGrupoSql(coluna, o.FiliaisGrupo);
  };
  QStringList partes;
  // The stock part has no where of its own. With a branch, the equality opens it and the group
  // restriction follows. Without a branch, the group condition itself is built with "where", and
  // an empty group adds nothing.
  partes << Parte(o, QStringLiteral("qt.loja"), {QStringLiteral("sum(qt.estatu)")},
                  QStringLiteral("from QTEST qt\njoin ITENS it on it.codite = qt.codite") +
                      (o.Filial ? QStringLiteral("\nwhere qt.loja = :FILIAL") + RestricaoGrupoSql(QStringLiteral("qt.loja"), o.FiliaisGrupo)
                       : o.FiliaisGrupo.isEmpty() ? QString()
                                                  : QStringLiteral("\n") + CondicaoFiliais(QStringLiteral("qt.loja"), o.FiliaisGrupo, QStringLiteral("where"))),
                  QStringLiteral("qt.loja"));
  partes << Parte(o, QStringLiteral("mv.filial"),
                  {QString(), QStringLiteral("-sum(mv.qtde * case mv.tipmov when 20 then 1 else 0 end)"),
                   QStringLiteral("sum(mv.qtde * case mv.tipmov when 11 then 1 else 0 end)"),
                   QStringLiteral("sum(mv.qtde)")},
                  QStringLiteral("from MOVEST mv\njoin ITENS it on it.codite = mv.codite\n"
                                 "where mv.data >= :INI\n  and mv.data <= :FIM") +
                      filial(QStringLiteral("mv.filial")),
                  QStringLiteral("mv.filial"));
  if (o.ValoresVenda)
    partes << Parte(o, QStringLiteral("ve.filial"),
                    {QString(), QString(), QString(), QString(), QString(), QStringLiteral("sum(mve.pretot * ve.fator)"),
                     QStringLiteral("sum(mve.precus * mve.qtde)")},
                    QStringLiteral("from MERCVEND mve\njoin VENDAS ve on ve.nrseq = mve.nrseq\n"
                                   "join ITENS it on it.codite = mve.codite\n"
                                   "where ve.situac is null\n  and ve.data >= :INI\n  and ve.data <= :FIM") +
                        filial(QStringLiteral("ve.filial")),
                    QStringLiteral("ve.filial"));
  // Movements from the day after the period up to the server's current date go to movim1. De
  // subtracts movim1 from today's stock to rebuild the stock at the period's end.
  partes << Parte(o, QStringLiteral("mv.filial"),
                  {QString(), QString(), QString(), QString(), QStringLiteral("sum(mv.qtde)")},
                  QStringLiteral("from MOVEST mv\njoin ITENS it on it.codite = mv.codite\n"
                                 "where mv.data >= :PROX\n  and mv.data <= cast('today' as date)") +
                      filial(QStringLiteral("mv.filial")),
                  QStringLiteral("mv.filial"));
  return QStringLiteral("(\n") + partes.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\n) un");
}

void LigaGiro(TSql& sql, const TFiltroEstoque& f, const TOpcoesGiro& o) {
  sql.Param(QStringLiteral("INI"), f.Inicio).Param(QStringLiteral("FIM"), f.Fim);
  // PROX is the day after the end. A blank end binds an invalid QDate for PROX, just as INI and
  // FIM bind Inicio and Fim unchanged.
  sql.Param(QStringLiteral("PROX"), f.Fim.isValid() ? f.Fim.addDays(1) : QDate());
  if (o.Filial) sql.Param(QStringLiteral("FILIAL"), *o.Filial);
}

// Example: testatu 10, vendas 3, compras 5, movim2 4 and movim1 1 give Vendas -3, Compras 5,
// Outros 4 + 3 - 5 = 2, Estoque Final 9 and Estoque Inicial 5. By construction, Inicial + Compras
// + Vendas + Outros always equals Final.
TFigurasGiro TFigurasGiro::De(Currency testatu, Currency vendas, Currency compras, Currency movim2, Currency movim1) {
  TFigurasGiro g;
  g.Vendas = -vendas;
  g.Compras = compras;
  g.Outros = movim2 - g.Vendas - g.Compras;
  g.EstoqueFinal = testatu - movim1;
  g.EstoqueInicial = g.EstoqueFinal - movim2;
  return g;
}

// Summing field by field keeps that identity, so a total of rows balances the same way a single
// row does.
TFigurasGiro& TFigurasGiro::operator+=(const TFigurasGiro& o) {
  EstoqueInicial += o.EstoqueInicial;
  Compras += o.Compras;
  Vendas += o.Vendas;
  Outros += o.Outros;
  EstoqueFinal += o.EstoqueFinal;
  return *this;
}

bool TFigurasGiro::Movimento() const {
  return EstoqueInicial != Currency() || Compras != Currency() || Vendas != Currency() || Outros != Currency();
}

bool TFigurasGiro::MovimentoOuEstoque() const { return Movimento() || EstoqueFinal != Currency(); }
