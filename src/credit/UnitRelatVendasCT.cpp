#include "credit/UnitRelatVendasCT.h"

void ConsultaVendasCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaVendasCT>& saida) {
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
  saida(total);
}

TFormRelatVendasCT::TFormRelatVendasCT(TComponent* Owner)
    : TFormRelatorioCT(Owner, QStringLiteral("FormRelatVendasCT"),
                       QStringLiteral("Relatório de Vendas de Crediário Terceirizado"), QStringLiteral("RelatVendasCT"),
                       QStringLiteral("Relatório de Vendas de Crediário Terceirizado"), true) {}

void TFormRelatVendasCT::EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) {
  r.Html(QStringLiteral("<tr><td><table class=p11c>"));
  r.Html(QStringLiteral("<tr bgcolor=#C0E0C0><td colspan=6 class=p3c>VENDAS"));
  r.Html(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Data / Hora<td colspan=2>Cliente<td class=p3c>Vend.<td>Nr Contrato"
                        "<td class=p3>Valor do Pagto"));
  r.ReiniciaAlternancia();
  ConsultaVendasCT(Banco(), f, [&](const TLinhaVendasCT& l) {
    if (l.Tipo == TTipoLinha::Total) {
      r.Html(r.AbreLinhaAlternada() + QStringLiteral("<td class=p3 colspan=4>&nbsp;<td>TOTAL:<td class=p3>") + Valor(l.Valor));
      return;
    }
    r.Html(r.AbreLinhaAlternada() +
           Celula(QStringLiteral("<td class=p3c>"),
                  l.Data.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + l.Hora.toString(QStringLiteral("hh:mm:ss"))) +
           Celula(QStringLiteral("<td class=p3>"), QString::number(l.CodCli)) + Celula(QStringLiteral("<td>"), l.Nome) +
           Celula(QStringLiteral("<td class=p3c>"), l.Vended) + Celula(QStringLiteral("<td>"), l.Contrato) +
           QStringLiteral("<td class=p3>") + Valor(l.Valor));
  });
  r.FechaTabela();
}
