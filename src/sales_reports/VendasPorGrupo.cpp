/*
 * Builds the sales-by-group statement, reads its rows into values, counts and averages, and writes
 * them as an HTML page. The statement's measure columns come from one list of three measures, tied
 * to each branch, or to each seller through ConsultaPorVendedorSql. ConsultaVendasPorGrupo emits
 * data rows, separators between days and a totals row through saida. EscreveVendasPorGrupo chooses
 * the columns from the page options and formats each row it receives.
 */
#include "sales_reports/VendasPorGrupo.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"

QString ConsultaVendasPorGrupoSql(TAgrupamentoVendas agrupamento, const TFiltroVendasPorGrupo& filtro) {
  // For the daily grouping each measure is tied to the outer row's date, and the period and branch
  // limits come from the outer where clause instead of CondicaoVendas.
  QString condicao = agrupamento == TAgrupamentoVendas::DiaLoja ? QStringLiteral("  and v.data = v2.data")
                                                                 : CondicaoVendas(filtro.Vendas);
  // Without ConsideraTrocas, only sales with a positive net value count, in all three groupings.
  if (!filtro.ConsideraTrocas) condicao += QStringLiteral("  and v.valliq > 0");
  const QList<TMedidaVendas> medidas = {
      {QStringLiteral("valven"), QStringLiteral("sum(v.valliq)"), {}, QStringLiteral("vendas v"), {}},
      {QStringLiteral("qtdven"), QStringLiteral("count(v.valliq)"), {}, QStringLiteral("vendas v"), {}},
      {QStringLiteral("qtdpec"), QStringLiteral("sum(mv.qtde)"), {}, QStringLiteral("vendas v, mercvend mv"),
       QStringLiteral("  and mv.nrseq = v.nrseq")},
  };
  // porLoja ties each measure to the branch of the outer row through f.codigo.
  const QString porLoja = MedidasCorrelacionadas(medidas, QStringLiteral("v.filial = f.codigo"), condicao);
  switch (agrupamento) {
    case TAgrupamentoVendas::Loja:
      // Every registered branch gives a row, including branches without sales;
      // ConsultaVendasPorGrupo drops those that are all zero.
      return QStringLiteral("select f.codigo,") + porLoja + QStringLiteral(" from filiais f order by f.codigo");
    case TAgrupamentoVendas::Vendedor:
      return ConsultaPorVendedorSql(medidas, condicao);
    case TAgrupamentoVendas::DiaLoja:
      break;
  }
  // The days and branches of the period's sales, the user's branches alone.
  return QStringLiteral("select v2.data, f.codigo,") + porLoja +
         QStringLiteral(" from vendas v2 left join filiais f on f.codigo = v2.filial"
                        " where v2.data >= :DATAINI and v2.data <= :DATAFIM") +
         CondicaoFiliais(filtro.Vendas.FiliaisGrupo, QStringLiteral("v2.filial")) + QStringLiteral(" group by v2.data, f.codigo order by v2.data, f.codigo");
}

namespace {

// The averages, worked out in fixed point (four decimals, truncated).
void Medias(TLinhaVendasPorGrupo& l, const TFiltroVendasPorGrupo& filtro) {
  // Averages need both counts non-zero; for example, value 1000 over 4 sales and 10 pieces gives
  // 250 per sale, 2.5 pieces per sale and 100 per piece.
  l.Medias = l.QtdVendas != Currency() && l.QtdPecas != Currency();
  if (!l.Medias) return;
  l.ValorPorVenda = l.Valor / l.QtdVendas;
  l.PecasPorVenda = l.QtdPecas / l.QtdVendas;
  l.ValorPorPeca = l.Valor / l.QtdPecas;
  // The value per hour needs the option and at least one hour; with 5 hours, the 1000 above gives
  // 200. Otherwise ValorPorHora stays empty.
  if (filtro.PorHora && filtro.Horas >= 1) l.ValorPorHora = l.Valor / Currency(filtro.Horas);
}

}  // namespace

void ConsultaVendasPorGrupo(TIBDatabase* banco, TAgrupamentoVendas agrupamento, const TFiltroVendasPorGrupo& filtro,
                            const TSaida<TLinhaVendasPorGrupo>& saida) {
  const bool diaria = agrupamento == TAgrupamentoVendas::DiaLoja;
  TConsulta q(banco, ConsultaVendasPorGrupoSql(agrupamento, filtro));
  ParametrosVendas(q, filtro.Vendas);
  // In the daily statement column 0 is the date, so the key is in column 1.
  const int base = diaria ? 1 : 0;
  // Measure columns are found by alias, so their position after the key does not matter.
  const int valven = q.Coluna(QStringLiteral("valven")), qtdven = q.Coluna(QStringLiteral("qtdven")),
            qtdpec = q.Coluna(QStringLiteral("qtdpec"));
  TLinhaVendasPorGrupo total;
  total.Tipo = TTipoLinha::Total;
  QString ultimaData;
  bool algumaData = false;
  const auto separador = [&] {
    TLinhaVendasPorGrupo s;
    s.Tipo = TTipoLinha::Separador;
    saida(s);
  };
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaVendasPorGrupo l;
    l.Valor = q.Dinheiro(valven);
    l.QtdVendas = Currency(q.Inteiro(qtdven));
    l.QtdPecas = q.Quantidade(qtdpec);
    // A group with zero value, sales and pieces emits nothing and adds nothing to the totals.
    if (l.Valor == Currency() && l.QtdVendas == Currency() && l.QtdPecas == Currency()) continue;
    // Seller keys are read as text, and branch codes as integers turned into text.
    l.Chave = agrupamento == TAgrupamentoVendas::Vendedor ? q.Texto(base) : QString::number(q.Inteiro(base));
    if (diaria) {
      l.Data = DateToStr(q.Data(0));
      // A separator goes before the first day and whenever the date changes, so each day's
      // branches form one block.
      if (!algumaData || l.Data != ultimaData) separador();
      ultimaData = l.Data;
      algumaData = true;
    }
    Medias(l, filtro);
    saida(l);
    total.Valor += l.Valor;
    total.QtdVendas += l.QtdVendas;
    total.QtdPecas += l.QtdPecas;
  }
  // One more separator closes the last day's block before the totals; with no rows it is the only
  // separator.
  if (diaria) separador();
  // The total's averages come from the summed value and counts, not from the rows' averages.
  Medias(total, filtro);
  saida(total);
}

void EscreveVendasPorGrupo(TRelatorioHtml& r, TIBDatabase* banco, TAgrupamentoVendas agrupamento,
                           const TFiltroVendasPorGrupo& filtro, const TPaginaVendasPorGrupo& pagina) {
  const bool diaria = agrupamento == TAgrupamentoVendas::DiaLoja;
  const bool valores = !pagina.SomenteQuantidades;
  // The per-hour column needs values shown, so a quantities-only page never has it.
  const bool porHora = valores && filtro.PorHora;
  r.AbreCabecalhoPagina(pagina.Titulo);
  r.Filtro(QStringLiteral("Período:"), pagina.Periodo);
  if (!pagina.Filial.trimmed().isEmpty())
    r.Filtro(QStringLiteral("Filial:"), pagina.Filial, QStringLiteral("class=p5"));
  // The hours line depends on the filter alone, even when the per-hour column is hidden.
  if (filtro.PorHora)
    r.LinhaTitulo(QStringLiteral("Quantidade de Horas Consideradas: ") +
                      FormataNumero(QStringLiteral("00"), filtro.Horas) + QStringLiteral("h."),
                  QStringLiteral("class=p5 colspan=2"));
  if (agrupamento == TAgrupamentoVendas::Vendedor)
    r.Html(QStringLiteral("<tr><td class=p5 colspan=2><font size=-4>Atenção: Nesta estatística é considerado apenas o "
                          "vendedor principal de cada venda.<br>São exibidos apenas os vendedores atualmente "
                          "cadastrados.</font>"));
  r.FechaTabela();

  QList<TColuna> colunas;
  if (diaria) colunas << TColuna{QStringLiteral("Data"), QStringLiteral("p3c")};
  colunas << TColuna{agrupamento == TAgrupamentoVendas::Vendedor ? QStringLiteral("Vendedor") : QStringLiteral("Loja"),
                     QStringLiteral("p3c")};
  const QString p3 = QStringLiteral("p3");
  if (valores) colunas << TColuna{QStringLiteral("Valor<br>Venda"), p3};
  colunas << TColuna{QStringLiteral("Qtde de<br>Vendas"), p3} << TColuna{QStringLiteral("Qtde de<br>Peças"), p3};
  if (valores) colunas << TColuna{QStringLiteral("Valor Médio<br>por Venda"), p3};
  colunas << TColuna{QStringLiteral("Qtde Média<br>por Venda"), p3};
  if (valores) colunas << TColuna{QStringLiteral("Valor Médio<br>por Peça"), p3};
  if (porHora) colunas << TColuna{QStringLiteral("Valor Médio<br>por Hora"), p3};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});

  const QString inteiro = QStringLiteral("###,###,##0");
  ConsultaVendasPorGrupo(banco, agrupamento, filtro, [&](const TLinhaVendasPorGrupo& l) {
    if (l.Tipo == TTipoLinha::Separador) {
      TCelula c(THtml{QStringLiteral("&nbsp;")});
      // The separator is one blank cell spanning five columns.
      c.Atributos = QStringLiteral("colspan=5");
      r.Linha({c}, l.Tipo);
      return;
    }
    QList<TCelula> celulas;
    if (valores) celulas << FormataValor(QStringLiteral("###,###,##0.00"), l.Valor);
    celulas << FormataValor(inteiro, l.QtdVendas) << FormataValor(inteiro, l.QtdPecas);
    // A row without averages gets no average cells, so it ends after the pieces.
    if (l.Medias) {
      if (valores) celulas << FormataValor(QStringLiteral("###,###,##0.00"), l.ValorPorVenda);
      celulas << FormataValor(QStringLiteral("###,###,##0.00"), l.PecasPorVenda);
      if (valores) celulas << FormataValor(QStringLiteral("###,###,##0.00"), l.ValorPorPeca);
      if (porHora)
        celulas << (l.ValorPorHora ? TCelula(FormataValor(QStringLiteral("###,###,##0.00"), *l.ValorPorHora)) : TCelula(THtml{QStringLiteral("&nbsp;")}));
    }
    if (l.Tipo == TTipoLinha::Total && diaria) {
      // "Totais:" spans the date and branch columns.
      celulas.prepend(TCelula(QStringLiteral("Totais:")).Abrange(2).Classe(QStringLiteral("p3c")));
      r.Linha(celulas, l.Tipo);
      return;
    }
    if (l.Tipo == TTipoLinha::Total)
      celulas.prepend(TCelula(QStringLiteral("Totais:")));
    else {
      celulas.prepend(TCelula(l.Chave));
      // Daily rows get the date before the key, matching the column order.
      if (diaria) celulas.prepend(TCelula(l.Data));
    }
    r.Linha(celulas, l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
