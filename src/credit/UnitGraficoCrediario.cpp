/*
 * Sums the open balance of store-credit instalments due in a period, per branch of the sale, and
 * shows the sums as a pie and as a report table. Prepara builds the filter from the frame's dates
 * and the user's branches, queries the points and sets the title. It also records the grouping
 * label and the period text. EscreveRelatorio reads those recorded values together with the
 * chart's points and title lines, so it relies on Prepara having run first.
 */
#include "credit/UnitGraficoCrediario.h"
#include "credit/CondicoesCrediario.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"

std::vector<TPontoGrafico> ConsultaGraficoCrediario(TIBDatabase* banco, const TFiltroGraficoCrediario& f) {
  // Only instalments with a positive balance count, and sales whose situac is set are left out.
  // Slices are ordered by value, largest first, with equal values ordered by branch.
  TConsulta q(banco, QStringLiteral("select v.filial titulo, sum(p.saldop) valor from parcvend p"
                                    " left join vendas v on v.nrseq = p.nrseq"
                                    " where p.datven >= :DATAINI and p.datven <= :DATAFIM and p.saldop > 0"
                                    " and ") + VendaComCrediario() +
                         RestricaoGrupoSql(QStringLiteral("v.filial"), f.FiliaisGrupo) +
                         QStringLiteral(" and v.situac is null group by v.filial order by 2 desc, 1"));
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  return PontosRotuloValor(q);
}

TFormGraficoCrediario::TFormGraficoCrediario(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoCrediario"), QStringLiteral("Gráfico de Crediário em Aberto")) {
  Periodo(QStringLiteral("Prestações com Vencimento entre:"));
  Pizza(778, 421);
  DBChart1->SetGradient(0xFFE2C6, 0xD2D2A4);
  DBChart1->Title()->Add(QStringLiteral("Crediário a Receber"));
}

TFormGrafico::TPreparo TFormGraficoCrediario::Prepara() {
  TFiltroGraficoCrediario f{DataIni(), DataFim(), FiliaisPermitidas()};
  TPreparo p;
  p.Pontos = ConsultaGraficoCrediario(Banco(), f);
  p.Titulo = {QStringLiteral("Valor em Aberto por Loja"), LinhaTotalGrafico(TotalPontos(p.Pontos))};
  // Also completes NomeRelatorio, so the report is named "CrediarioPorLoja".
  Agrupamento = QStringLiteral("Loja");
  // Stored now so the report shows the period of the chart that is on screen, even if the date
  // fields are edited afterwards.
  periodo_ = TextoPeriodo();
  DBChart1->Legend()->SetTextStyle(ltsLeftValue);
  return p;
}

void TFormGraficoCrediario::EscreveRelatorio(TRelatorioHtml& r) {
  // value() returns an empty string for a missing line, so a title with fewer than two lines still
  // writes both headings.
  const QStringList titulo = LinhasTitulo();
  AbrePagina(r);
  r.TituloDuplo(titulo.value(0));
  r.Filtro(QStringLiteral("Período:"), periodo_);
  r.FechaTabela();
  TabelaPontos(r, Agrupamento, QStringLiteral("p3c"), QStringLiteral("Valor em Aberto"), Pontos());
  r.FechaTabela();
  r.TituloDuplo(titulo.value(1));
  r.Fim();
}
