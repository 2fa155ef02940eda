/*
 * Totals, per branch, the net value of the period's valid fiscal-coupon sales plus the goods
 * returned in those sales, and lays it out as an HTML table with a total row.
 * ConsultaFaturamPorLoja runs one union query and hands each branch's row, then the total, to the
 * output callback. The form's Escreve builds the filter from the period and the user's branches
 * and turns each row into a table line.
 */
#include "sales_reports/UnitFaturamPorLoja.h"

void ConsultaFaturamPorLoja(TIBDatabase* banco, const TFiltroVendas& filtro, const TSaida<TLinhaFaturamPorLoja>& saida) {
  // The user's branches alone (none: every branch).
  const QString grupo = CondicaoFiliais(filtro.FiliaisGrupo, QStringLiteral("v.filial")) + QLatin1Char('\n');
  // The first half of the union sums net sale values per branch. The second half sums the returned
  // item lines (negative quantity) as unit net price times the negated quantity, so returns add a
  // positive amount. The outer select merges both halves per branch: for example, 1000,00 sold
  // plus two pieces returned at 50,00 gives 1100,00.
  TConsulta q(banco, QStringLiteral(
                         "select filial, sum(venda) venda, sum(devol) devol from (\n"
                         "select v.filial, sum(v.valliq) venda, 0 devol\n"
                         "from vendas v\n"
                         "where v.situac is null\n"
                         "and v.nrcf > 0\n"
                         "and v.data between :DATAINI\nand :DATAFIM\n") + grupo + QStringLiteral(
                         "group by v.filial\n"
                         "union all\n"
                         "select v.filial, 0 venda, sum(mv.preliq * -mv.qtde) devol\n"
                         "from mercvend mv\n"
                         "left join vendas v on v.nrseq = mv.nrseq\n"
                         "where v.situac is null\n"
                         "and mv.qtde < 0\n"
                         "and v.nrcf > 0\n"
                         "and v.data between :DATAINI\nand :DATAFIM\n") + grupo + QStringLiteral(
                         "group by v.filial)\n"
                         "group by filial\n"
                         "order by filial\n"));
  ParametrosVendas(q, {filtro.Inicio, filtro.Fim, std::nullopt, {}});
  // Filial stays 0 on the total row, so only Tipo tells it apart from a data row.
  TLinhaFaturamPorLoja total{TTipoLinha::Total, 0, {}};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const TLinhaFaturamPorLoja l{TTipoLinha::Dados, q.Inteiro(0), q.Dinheiro(1) + q.Dinheiro(2)};
    saida(l);
    // The total is summed here from the rows, so a period with no sales still yields a zero total
    // row.
    total.Faturamento += l.Faturamento;
  }
  saida(total);
}

TFormFaturamPorLoja::TFormFaturamPorLoja(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormFaturamPorLoja"), QStringLiteral("Faturamento por Loja")) {
  Periodo();
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"), QStringLiteral("FaturamPorLoja"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormFaturamPorLoja::Escreve(TRelatorioHtml& r) {
  const TFiltroVendas filtro{DataIni(), DataFim(), std::nullopt, FiliaisPermitidas()};
  r.AbreCabecalhoPagina(QStringLiteral("Faturamento Por Loja"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.LinhaTitulo(QStringLiteral("Totalização de saídas via cupom fiscal, não descontadas devoluções."), QStringLiteral("class=p5 colspan=2"));
  r.FechaTabela();
  // The spacer column of the caption runs down every row.
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = {{QStringLiteral("Loja"), QStringLiteral("p3c")},
                            {QStringLiteral("Faturamento (ECF)"), QStringLiteral("p3")},
                            {QStringLiteral("&nbsp;"), QStringLiteral("p3 width=15%")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  // Fills the third column so every row has as many cells as the three headers.
  const TCelula vazia(THtml{QStringLiteral("&nbsp;")});
  ConsultaFaturamPorLoja(Banco(), filtro, [&](const TLinhaFaturamPorLoja& l) {
    r.Linha({l.Tipo == TTipoLinha::Total ? QStringLiteral("Total:") : QString::number(l.Filial), TCelula::Dinheiro(l.Faturamento),
             vazia},
            l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
