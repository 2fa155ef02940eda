// The charts on the chain database: the sales chart by seller over the last
// whole year and the stock value chart by group, each against its statement
// in isql; then drawing the sales chart and saving its picture.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "chart/DBChart.h"
#include "ibx/IBX.h"
#include "sales_reports/ConsultasGraficos.h"
#include "sales_reports/ConsultasVendas.h"
#include "sales_reports/UnitGraficoValorEstoque.h"
#include "sales_reports/UnitGraficoVendas1.h"
#include "vcl/Forms.h"
#include <QApplication>
#include <QTemporaryDir>

// Times two chart queries on the chain database against their isql statements, then times drawing
// one chart. The sales-by-seller query's points are kept in `pontos` and become the pie's slices,
// so the picture depends on that comparison having run first. The stock-value query's result is
// thrown away, since only its time counts. The picture is saved to a temporary folder, and only
// the save is timed.
int main(int argc, char** argv) {
  bancada::SemTela();
  QApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());

  TFiltroGraficoVendas1 v;
  v.Agrupamento = TAgrupamentoGraficoVendas::Vendedor;
  const QDate hoje = QDate::currentDate();
  // Covers the last whole calendar year: a run in year Y reads 1 January to 31 December of Y-1.
  v.DataIni = QDate(hoje.year() - 1, 1, 1);
  v.DataFim = QDate(hoje.year() - 1, 12, 31);
  std::vector<TPontoGrafico> pontos;
  // On the isql side, DoPrograma fills :DATAINI and :DATAFIM with the same dates. FatorVendaSql
  // supplies the factor each line's total is multiplied by, and rows come out by value descending,
  // then by seller.
  bancada::Compara(QStringLiteral("gráfico de vendas por vendedor, %1").arg(v.DataIni.year()),
                   [&] { pontos = ConsultaGraficoVendas1(db.get(), v); },
                   bancada::DoPrograma(
                       QStringLiteral("select mercvend.vended titulo, coalesce(sum(mercvend.pretot*%1), 0) valor from vendas"
                                      " left join mercvend on mercvend.nrseq = vendas.nrseq"
                                      " left join itens on itens.codite = mercvend.codite"
                                      " left join mercad on mercad.codmer = itens.codmer"
                                      " where vendas.data >= :DATAINI and vendas.data <= :DATAFIM and vendas.situac is null"
                                      " group by mercvend.vended order by 2 desc, 1")
                           .arg(FatorVendaSql(QStringLiteral("vendas"))),
                       {{QStringLiteral("DATAINI"), v.DataIni}, {QStringLiteral("DATAFIM"), v.DataFim}}),
                   db->DatabaseName);

  // Only the grouping is set; every other filter field keeps its default.
  TFiltroValorEstoque e;
  e.Agrupamento = TAgrupamentoEstoque::Grupo;
  // The isql statement first sums stock quantity and value per branch, brand and group from
  // qtest_codmer. It then drops branch 0 and adds up the sale value per group name.
  bancada::Compara(QStringLiteral("gráfico de valor do estoque por grupo"), [&] { ConsultaValorEstoque(db.get(), e); },
                   QStringLiteral("select grest.descri titulo, coalesce(sum(e.totpreven), 0) valor from ("
                                  "select qc.loja filial, qc.marca marca, qc.grupo grupo, sum(qc.estatu) totqtde,"
                                  " sum(qc.estatu*qc.preven) totpreven, sum(qc.estatu*qc.precus) totprecus,"
                                  " sum(qc.estatu*me.cusmed) totcusmed"
                                  " from qtest_codmer qc left join mercad me on me.codmer = qc.codmer"
                                  " where qc.estatu <> 0 group by qc.loja, qc.marca, qc.grupo) e"
                                  " left join grest on grest.codigo = e.grupo where e.filial <> 0"
                                  " group by grest.descri order by 2 desc, 1;"),
                   db->DatabaseName);

  // The picture: the sellers' pie drawn at the sales chart's size and saved.
  QTemporaryDir pasta;
  // The chart is built on the form and the series on the chart, and only the form is deleted at
  // the end.
  auto* form = new TForm(Application);
  auto* chart = new TDBChart(form);
  chart->SetDesignSize(929, 488);
  auto* serie = new TPieSeries(chart);
  // Each point becomes one slice with its value and label, so the printed slice count equals the
  // number of sellers the query returned.
  for (const TPontoGrafico& p : pontos) serie->Add(p.Valor, p.Rotulo);
  // Only the save is measured; building the series happens before.
  const bancada::Medida m =
      bancada::Mede([&] { chart->SaveToBitmapFile(pasta.filePath(QStringLiteral("Grafico.bmp"))); });
  std::printf("%-50s %8.3f s (mín) %8.3f s (mediana), %zu fatias\n", "desenho e gravação da figura", m.Minimo,
              m.Mediana, pontos.size());
  delete form;
  return 0;
}
