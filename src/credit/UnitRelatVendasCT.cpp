/*
 * Lists the valid sales that an outside credit company financed in a period, with the part its
 * credit paid. ConsultaVendasCT streams one row per sale and then a closing total to a callback.
 * EscreveCorpo opens the table first, writes each streamed row, and closes the table once the
 * query ends.
 */
#include "credit/UnitRelatVendasCT.h"

void ConsultaVendasCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaVendasCT>& saida) {
  // The left join keeps a sale whose customer row is missing, with an empty name. Because two
  // tables are joined, CondicoesCT is given the "vendas." prefix.
  TConsulta q(banco, QStringLiteral("select vendas.data, vendas.hora, vendas.codcli, clientes.nome, vendas.vended, "
                                    "vendas.nrcontrat, vendas.pagcreter from vendas"
                                    " left join clientes on clientes.codigo = vendas.codcli"
                                    " where vendas.data >= :DATAINI and vendas.data <= :DATAFIM"
                                    " and vendas.situac is null and vendas.empcred = :EMPCRED") +
                         CondicoesCT(f, QStringLiteral("vendas.")) + QStringLiteral(" order by vendas.nrseq"));
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  ParametrosCT(q, f);
  TLinhaVendasCT total;
  total.Tipo = TTipoLinha::Total;
  q.ParaCada([&](const TConsulta& l) {
    const TLinhaVendasCT v{TTipoLinha::Dados, l.Data(0), l.Hora(1), l.Inteiro(2), l.Texto(3), l.Texto(4), l.Texto(5),
                           l.Dinheiro(6)};
    total.Valor += v.Valor;
    saida(v);
  });
  // The total is always sent, so a period without sales still yields a total of zero.
  saida(total);
}

TFormRelatVendasCT::TFormRelatVendasCT(TComponent* Owner)
    : TFormRelatorioCT(Owner, QStringLiteral("FormRelatVendasCT"),
                       QStringLiteral("Relatório de Vendas de Crediário Terceirizado"), QStringLiteral("RelatVendasCT"),
                       QStringLiteral("Relatório de Vendas de Crediário Terceirizado"), true) {}

void TFormRelatVendasCT::EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) {
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  // Unlike the receipts report, the table and its headings are written before the query, so they
  // appear even when there are no sales.
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                          .Colunas = {{{}, p3c}, {{}, p3}, {}, {{}, p3c}, {}, {{}, p3}}});
  r.LinhaNaCor(QStringLiteral("C0E0C0"),
               {TCelula(QStringLiteral("VENDAS"), QStringLiteral("colspan=6 class=p3c")).Classe(QString())});
  // Five labels fill six columns, because Cliente spans both the code and the name.
  r.LinhaNaCor(QStringLiteral("E0F0C0"), {QStringLiteral("Data / Hora"), TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2),
                                          QStringLiteral("Vend."), QStringLiteral("Nr Contrato"), QStringLiteral("Valor do Pagto")});
  r.ReiniciaAlternancia();
  ConsultaVendasCT(Banco(), f, [&](const TLinhaVendasCT& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // A blank spanning four columns, the label and the value together make the six columns.
      r.LinhaAlternada({TCelula::Espaco().Classe(p3).Abrange(4), QStringLiteral("TOTAL:"), TCelula::Dinheiro(l.Valor)});
      return;
    }
    r.LinhaAlternada({l.Data.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + l.Hora.toString(QStringLiteral("hh:mm:ss")),
                      QString::number(l.CodCli), l.Nome, l.Vended, l.Contrato, TCelula::Dinheiro(l.Valor)});
  });
  r.FechaTabela();
}
