// The pieces every sales report shares, on the sales fixture: the factor of
// a sale (a NULL one worked out as the sale trigger would), the period,
// branch and company-group condition, and the per-seller rows.
#include "fixture_vendas.h"
#include "sales_reports/ConsultasVendas.h"

using namespace vendas;

namespace {

class ConsultasVendas : public FixtureVendas {};

TEST_F(ConsultasVendas, FatorNuloEhOQueOGatilhoTeriaGravado) {
  // 1001: stored 0,9; 1005: VALBRU 0, stored 1; 1009: NULL, worked out as 180 / 200.
  EXPECT_EQ(Linhas("select nrseq, " + FatorVendaSql() + " from vendas v where nrseq in (1001, 1005, 1009) order by 1"),
            (QList<QStringList>{{"1001", "0.9"}, {"1005", "1"}, {"1009", "0.9"}}));
  EXPECT_EQ(Valor("select fator from vendas where nrseq = 1009"), QStringLiteral("<null>"));
}

TEST_F(ConsultasVendas, PeriodoFilialEGrupoPorParametros) {
  const struct {
    const char* caso;
    TFiltroVendas filtro;
    int vendas;
  } casos[] = {
      {"período", {dia1, dia2, std::nullopt, {}}, 15},
      {"só o primeiro dia", {dia1, dia1, std::nullopt, {}}, 9},
      {"filial 2", {dia1, dia2, 2, {}}, 2},
      {"grupo das filiais 2 e 3", {dia1, dia2, std::nullopt, {2, 3}}, 2},
      {"data vazia", {QDate(), dia2, std::nullopt, {}}, 0},
  };
  for (const auto& c : casos) {
    TConsulta q(Banco(), "select count(*) from vendas v where v.situac is null" + CondicaoVendas(c.filtro));
    ParametrosVendas(q, c.filtro);
    q.Abre();
    EXPECT_EQ(q.Inteiro(0), c.vendas) << c.caso;
  }
}

TEST_F(ConsultasVendas, UmaLinhaPorVendedorCadastrado) {
  const TFiltroVendas f{dia1, dia2, std::nullopt, {}};
  TConsulta q(Banco(), ConsultaPorVendedorSql({{"valven", "sum(v.valliq)", "", "vendas v", ""},
                                               {"qtdpec", "sum(mv.qtde)", "", "vendas v, mercvend mv", "  and mv.nrseq = v.nrseq"}},
                                              CondicaoVendas(f)));
  ParametrosVendas(q, f);
  QStringList linhas;
  for (q.Abre(); !q.Fim(); q.Proxima())
    linhas << q.Texto(0) + "=" + CurrToStr(q.Dinheiro(1)) + "/" + TextoPecas(q.Dinheiro(2));
  // EXT sold too, but is no longer registered; CAU sold nothing.
  EXPECT_EQ(linhas, (QStringList{"ANA=556/11", "BIA=795/7", "CAU=0/0"}));
}

}  // namespace
