// The charts' query functions on the small month of fixture_graficos.h: the
// labels and values of each grouping and measure, the filters, the company
// group, and the rows that must not count (cancelled sales, other movement
// types, branch 0) or must count (a NULL payment column, a NULL factor).
#include "fixture_graficos.h"
#include "sales_reports/GraficoVendasTempo.h"
#include "sales_reports/UnitGraficoMovimEstoque.h"
#include "sales_reports/UnitGraficoValorEstoque.h"
#include "sales_reports/UnitGraficoVendas1.h"
#include "sales_reports/UnitGraficoVendas3.h"

namespace {

using Pontos = std::vector<std::pair<QString, double>>;

Pontos RotulosEValores(const std::vector<TPontoGrafico>& p) {
  Pontos r;
  for (const TPontoGrafico& x : p) r.emplace_back(x.Rotulo, std::round(x.Valor * 10000) / 10000);
  return r;
}

class ConsultasGraficos : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    graficos::PreencheGraficos(*this);
  }
  const QDate marco1{2024, 3, 1}, marco31{2024, 3, 31};
};

TEST_F(ConsultasGraficos, VendasPorAgrupamentoEMedida) {
  const struct {
    TAgrupamentoGraficoVendas agrupamento;
    TMedidaGraficoVendas medida;
    Pontos esperado;
  } casos[] = {
      // 502 has no factor stored: 100 x 90 / 100.
      {TAgrupamentoGraficoVendas::Loja, TMedidaGraficoVendas::Valor, {{"1", 320}, {"2", 90}}},
      // The returned shirt is CAIO's; the sale without items forms an empty slice of 0.
      {TAgrupamentoGraficoVendas::Vendedor, TMedidaGraficoVendas::Valor, {{"BIA", 330}, {"ANA", 180}, {"", 0}, {"CAIO", -100}}},
      // Group 99 has no row: its goods join the sale without items under an empty label.
      {TAgrupamentoGraficoVendas::Grupo, TMedidaGraficoVendas::Valor, {{"", 240}, {"CALCAS", 90}, {"CAMISAS", 80}}},
      // Only goods with a current cost: the trousers are left out.
      {TAgrupamentoGraficoVendas::Grupo, TMedidaGraficoVendas::LucroBruto, {{"", 160}, {"CAMISAS", 40}}},
      {TAgrupamentoGraficoVendas::Loja, TMedidaGraficoVendas::Quantidade, {{"1", 5}, {"2", 1}}},
      {TAgrupamentoGraficoVendas::Marca, TMedidaGraficoVendas::CustoAtual, {{"MARCA A", 120}}},
      {TAgrupamentoGraficoVendas::Marca, TMedidaGraficoVendas::CustoNaVenda, {{"MARCA A", 120}}},
      {TAgrupamentoGraficoVendas::Tipo, TMedidaGraficoVendas::Valor, {{"", 80}, {"LOJA", 240}, {"SITE", 90}}},
      {TAgrupamentoGraficoVendas::Motivo, TMedidaGraficoVendas::Valor, {{"", 230}, {"INDICACAO", 180}}},
  };
  for (const auto& c : casos) {
    TFiltroGraficoVendas1 f;
    f.Agrupamento = c.agrupamento;
    f.Medida = c.medida;
    f.DataIni = marco1;
    f.DataFim = marco31;
    Pontos obtido = RotulosEValores(ConsultaGraficoVendas1(Banco(), f));
    if (c.agrupamento == TAgrupamentoGraficoVendas::Tipo) std::sort(obtido.begin(), obtido.end());
    EXPECT_EQ(obtido, c.esperado) << PalavraAgrupamentoGraficoVendas(c.agrupamento).toStdString() << " "
                                  << TituloMedidaGraficoVendas(c.medida).toStdString();
  }
}

TEST_F(ConsultasGraficos, VendasComFiltrosEGrupoDeEmpresas) {
  TFiltroGraficoVendas1 f;
  f.DataIni = marco1;
  f.DataFim = marco31;
  f.Vendedor = QStringLiteral("ANA");
  EXPECT_EQ(RotulosEValores(ConsultaGraficoVendas1(Banco(), f)), (Pontos{{"1", 180}}));
  f.Vendedor.clear();
  f.Agrupamento = TAgrupamentoGraficoVendas::Grupo;
  f.Filial = 2;
  EXPECT_EQ(RotulosEValores(ConsultaGraficoVendas1(Banco(), f)), (Pontos{{"CALCAS", 90}}));
  f.Filial.reset();
  f.Colecao = 30;
  EXPECT_EQ(RotulosEValores(ConsultaGraficoVendas1(Banco(), f)), (Pontos{{"CAMISAS", 80}}));
  // A user of a company group sees its branches only, whatever the grouping.
  f.Colecao.reset();
  f.Agrupamento = TAgrupamentoGraficoVendas::Loja;
  f.FiliaisGrupo = {2, 5};
  EXPECT_EQ(RotulosEValores(ConsultaGraficoVendas1(Banco(), f)), (Pontos{{"2", 90}}));
  // An empty date matches nothing.
  f.DataIni = QDate();
  EXPECT_TRUE(ConsultaGraficoVendas1(Banco(), f).empty());
}

TEST_F(ConsultasGraficos, FormasDePagamentoContamColunasNulasComoZero) {
  TFiltroGraficoVendas3 f;
  f.DataIni = marco1;
  f.DataFim = marco31;
  const std::vector<TPontoGrafico> p = ConsultaGraficoVendas3(Banco(), f);
  ASSERT_EQ(p.size(), 19u);
  ASSERT_EQ(ColunasFormasPagamento().size(), 19);
  EXPECT_EQ(p[0].Rotulo, QStringLiteral("Dinheiro"));
  EXPECT_DOUBLE_EQ(p[0].Valor, 210);  // 508 (no items, no seller) left out
  EXPECT_EQ(p[3].Rotulo, QStringLiteral("Cartão de Débito"));
  EXPECT_DOUBLE_EQ(p[3].Valor, 80);   // its second card column is NULL
  EXPECT_DOUBLE_EQ(p[4].Valor, 90);
  EXPECT_EQ(p[10].Rotulo, QStringLiteral("PIX"));
  EXPECT_DOUBLE_EQ(p[10].Valor, 60);
  EXPECT_DOUBLE_EQ(TotalPontos(p), 440);
  f.Filial = 2;
  EXPECT_DOUBLE_EQ(TotalPontos(ConsultaGraficoVendas3(Banco(), f)), 90);
  f.Filial.reset();
  f.FiliaisGrupo = {1};
  EXPECT_DOUBLE_EQ(TotalPontos(ConsultaGraficoVendas3(Banco(), f)), 350);
  // No sale: nineteen zeros.
  f.DataIni = f.DataFim = QDate(2020, 1, 1);
  const std::vector<TPontoGrafico> vazio = ConsultaGraficoVendas3(Banco(), f);
  EXPECT_EQ(vazio.size(), 19u);
  EXPECT_DOUBLE_EQ(TotalPontos(vazio), 0);
}

TEST_F(ConsultasGraficos, VendasPorDiaMesHoraEDezMinutos) {
  TFiltroVendasTempo f;
  f.DataIni = marco1;
  f.DataFim = marco31;
  std::vector<TPontoGrafico> dias = ConsultaVendasPorTempo(Banco(), f);
  EXPECT_EQ(RotulosEValores(dias), (Pontos{{"04/03/24", 180}, {"05/03/24", 207}, {"09/03/24", 60}}));
  EXPECT_DOUBLE_EQ(dias[1].X - dias[0].X, 1);  // positions are days
  EXPECT_DOUBLE_EQ(dias[2].X - dias[1].X, 4);

  f.Balde = TBaldeVendas::Mes;
  f.DataFim = QDate(2024, 4, 30);
  EXPECT_EQ(RotulosEValores(ConsultaVendasPorTempo(Banco(), f)), (Pontos{{"2024-03", 447}, {"2024-04", 40}}));

  // Per hour: 00:00:00 never counts; the Saturday only with its box.
  f.Balde = TBaldeVendas::Hora;
  f.DataFim = marco31;
  EXPECT_EQ(RotulosEValores(ConsultaVendasPorTempo(Banco(), f)),
            (Pontos{{"09:00:00", 80}, {"10:00:00", 180}, {"12:00:00", 7}, {"14:00:00", 90}}));
  f.Balde = TBaldeVendas::DezMinutos;
  f.SegundaASexta = false;
  f.Sabados = true;
  EXPECT_EQ(RotulosEValores(ConsultaVendasPorTempo(Banco(), f)), (Pontos{{"16:00:00", 60}}));
  f.SegundaASexta = true;
  const std::vector<TPontoGrafico> faixas = ConsultaVendasPorTempo(Banco(), f);
  EXPECT_EQ(faixas.front().Rotulo, QStringLiteral("09:50:00"));
  EXPECT_EQ(faixas[1].Rotulo, QStringLiteral("10:10:00"));
  EXPECT_DOUBLE_EQ(faixas.front().X, (9 * 60 + 50) / 1440.0);
  f.SegundaASexta = f.Sabados = false;
  EXPECT_TRUE(ConsultaVendasPorTempo(Banco(), f).empty());
  // The company group and a branch.
  f.Balde = TBaldeVendas::Dia;
  f.SegundaASexta = true;
  f.FiliaisGrupo = {2};
  EXPECT_EQ(RotulosEValores(ConsultaVendasPorTempo(Banco(), f)), (Pontos{{"05/03/24", 90}}));
}

TEST_F(ConsultasGraficos, ValorDoEstoqueAtualERetroativo) {
  TFiltroValorEstoque f;
  // Branch 0 left out; the goods in transit named as such.
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), f)),
            (Pontos{{"1", 680}, {"2", 250}, {"999 - Em Trânsito", 180}}));
  f.Agrupamento = TAgrupamentoEstoque::Grupo;
  f.Medida = TMedidaEstoque::Quantidade;
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), f)), (Pontos{{"CAMISAS", 8}, {"CALCAS", 5}, {"", 1}}));
  f.Medida = TMedidaEstoque::CustoMedio;  // the trousers have no average cost
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), f)), (Pontos{{"CAMISAS", 280}, {"", 25}, {"CALCAS", 0}}));
  f.Filial = 1;
  f.Colecao = 30;
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), f)), (Pontos{{"CAMISAS", 280}}));
  // At the end of 05/03: the movements after it undone; a negative slice stays.
  TFiltroValorEstoque r;
  r.Retroativo = true;
  r.DataBase = QDate(2024, 3, 5);
  r.Medida = TMedidaEstoque::PrecoCusto;
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), r)),
            (Pontos{{"1", 80}, {"999 - Em Trânsito", 60}, {"2", -40}}));
  r.Agrupamento = TAgrupamentoEstoque::Marca;
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), r)), (Pontos{{"MARCA A", 100}}));
  r.Grupo = 10;
  r.Marca = 21;  // the brand's own filter never applies to the grouping by brand
  EXPECT_EQ(RotulosEValores(ConsultaValorEstoque(Banco(), r)), (Pontos{{"MARCA A", 200}}));
}

TEST_F(ConsultasGraficos, ComprasSoDoTipo11) {
  TFiltroGraficoCompras f;
  f.DataIni = marco1;
  f.DataFim = marco31;
  // A branch by its code and name; branch 2 has no row of its own.
  EXPECT_EQ(RotulosEValores(ConsultaGraficoCompras(Banco(), f)), (Pontos{{"1 - LOJA 1", 480}, {"2", 190}}));
  f.Quantidade = true;
  EXPECT_EQ(RotulosEValores(ConsultaGraficoCompras(Banco(), f)), (Pontos{{"1 - LOJA 1", 14}, {"2", 7}}));
  // Two suppliers of one trade name are two slices; receipts without one, an empty slice.
  f.Quantidade = false;
  f.Agrupamento = TAgrupamentoCompras::Fornecedor;
  EXPECT_EQ(RotulosEValores(ConsultaGraficoCompras(Banco(), f)),
            (Pontos{{"FORN A", 400}, {"FORN B", 150}, {"FORN A", 80}, {"", 40}}));
  f.Agrupamento = TAgrupamentoCompras::Grupo;
  f.Fornecedor = 52;
  EXPECT_EQ(RotulosEValores(ConsultaGraficoCompras(Banco(), f)), (Pontos{{"", 80}}));
  f.Fornecedor.reset();
  f.FiliaisGrupo = {2};
  EXPECT_EQ(RotulosEValores(ConsultaGraficoCompras(Banco(), f)), (Pontos{{"CALCAS", 150}, {"", 40}}));
  f.DataIni = QDate(2024, 3, 7);
  f.DataFim = QDate(2024, 3, 6);
  EXPECT_TRUE(ConsultaGraficoCompras(Banco(), f).empty());
}

}  // namespace
