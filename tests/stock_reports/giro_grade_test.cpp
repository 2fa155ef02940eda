// The size grid: which column a size goes to, and the turnover by size grid
// query on the stock fixture (blocks per goods and complement, one grid per
// branch with stock, consignment and sales, the grand totals).
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "stock_reports/UnitRelatGiroGrade.h"

using namespace estoque;

namespace {

TEST(GradeTamanhos, ColunaDeCadaTamanho) {
  const TGradeTamanhos adulto({"P   ", "M", "G", "GG", "", "XG"});
  const struct {
    const char* tam;
    int coluna;
  } casos[] = {{"P", 0}, {"GG  ", 3}, {"XG", 5}, {"U", TGradeTamanhos::Fora}, {"", 4}, {"13", TGradeTamanhos::Fora}};
  for (const auto& c : casos) EXPECT_EQ(adulto.Coluna(QLatin1String(c.tam)), c.coluna) << c.tam;
  // Goods without a size table: an item without a size in the first column.
  const TGradeTamanhos semTabela;
  EXPECT_EQ(semTabela.Coluna(QString()), 0);
  EXPECT_EQ(semTabela.Coluna(QStringLiteral("P")), TGradeTamanhos::Fora);
  // A name twice: the first column gets it.
  EXPECT_EQ(TGradeTamanhos({"P", "P"}).Coluna(QStringLiteral("P")), 0);

  TGradeTamanhos g({"P", "M"});
  g.Soma(QStringLiteral("P"), Q(3));
  g.Soma(QStringLiteral("P"), Q(-1));
  g.Soma(QStringLiteral("X"), Q(5));
  EXPECT_EQ(g.Valor(0), Q(2));
  EXPECT_EQ(g.Valor(TGradeTamanhos::Fora), Q(5));
  EXPECT_EQ(g.Total(), Q(7));
  g.Zera();
  EXPECT_EQ(g.Total(), Q(0));
}

class GiroGrade : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    f.Estoque.Inicio = inicio;
    f.Estoque.Fim = fim;
  }
  std::vector<TLinhaGiroGrade> Linhas() {
    std::vector<TLinhaGiroGrade> v;
    ConsultaGiroGrade(Banco(), f, [&](const TLinhaGiroGrade& l) { v.push_back(l); });
    return v;
  }
  TFiltroGiroGrade f;
};

TEST_F(GiroGrade, BlocosPorMercadoriaEComplementoComUmaGradePorFilial) {
  const auto v = Linhas();
  // Block, then its branches: the trousers in 1, 2 (consignment only) and
  // 999; the blue shirts in 1 and 2; the green shirt in 1 (negative).
  const struct {
    TTipoLinha tipo;
    const char* comple;
    int loja;
  } esperado[] = {{TTipoLinha::Secao, "PRETA", 0}, {TTipoLinha::Dados, "PRETA", 1}, {TTipoLinha::Dados, "PRETA", 2},
                  {TTipoLinha::Dados, "PRETA", 999}, {TTipoLinha::Secao, "AZUL", 0}, {TTipoLinha::Dados, "AZUL", 1},
                  {TTipoLinha::Dados, "AZUL", 2}, {TTipoLinha::Secao, "VERDE", 0}, {TTipoLinha::Dados, "VERDE", 1},
                  {TTipoLinha::Total, "", 0}};
  ASSERT_EQ(v.size(), std::size(esperado));
  for (size_t i = 0; i + 1 < std::size(esperado); ++i) {
    EXPECT_EQ(v[i].Tipo, esperado[i].tipo) << i;
    EXPECT_EQ(v[i].Comple, QLatin1String(esperado[i].comple)) << i;
    if (esperado[i].tipo == TTipoLinha::Dados) {
      EXPECT_EQ(v[i].Loja, esperado[i].loja) << i;
    }
  }
  EXPECT_EQ(v[0].Descri, QStringLiteral("CALÇA <JEANS>"));
  EXPECT_EQ(v[0].Estoque.Nomes().mid(0, 6), (QStringList{"P", "M", "G", "GG", "", "XG"}));
  // Trousers in branch 1, size G: 4 on hand, 1 on consignment, 2 sold.
  const int g = 2;
  EXPECT_EQ(v[1].Estoque.Valor(g), Q(4));
  EXPECT_EQ(v[1].Consignacao.Valor(g), Q(1));
  EXPECT_EQ(v[1].Vendas.Valor(g), Q(-2));
  // Branch 2: nothing on hand, two out on consignment.
  EXPECT_EQ(v[2].Estoque.Total(), Q(0));
  EXPECT_EQ(v[2].Consignacao.Valor(g), Q(2));
  // Blue shirts in branch 1: P 17 (3 sold net), M 3, the size U outside the table.
  EXPECT_EQ(v[5].Estoque.Valor(0), Q(17));
  EXPECT_EQ(v[5].Vendas.Valor(0), Q(-3));
  EXPECT_EQ(v[5].Estoque.Valor(1), Q(3));
  EXPECT_EQ(v[5].Estoque.Valor(TGradeTamanhos::Fora), Q(2));
  EXPECT_EQ(v[5].Estoque.Total(), Q(22));
  // Branch 2 starts its grid from zero.
  EXPECT_EQ(v[6].Estoque.Total(), Q(2));
  EXPECT_EQ(v[6].Vendas.Total(), Q(0));
  EXPECT_EQ(v[8].Estoque.Valor(0), Q(-1));

  const auto& t = v.back();
  EXPECT_EQ(t.TotalEstoque, Q(28));
  EXPECT_EQ(t.TotalVendas, Q(-7));
  ASSERT_TRUE(t.PercentualVendas);
  EXPECT_DOUBLE_EQ(*t.PercentualVendas, 20.0);
}

TEST_F(GiroGrade, FiltrosDeFilialFaixaDeReferenciaECodigoDeBarras) {
  f.Estoque.Filial = 2;
  auto v = Linhas();
  ASSERT_EQ(v.size(), 5u);  // trousers (consignment) and blue shirts, each a block and a branch
  f.Estoque.Filial.reset();
  f.Estoque.Referencia2 = QStringLiteral("cj-02");  // only the second: from the empty text up to it
  v = Linhas();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].CodMer, Calca);
  f.Estoque.Referencia2.clear();
  f.CodBar = QStringLiteral("7001003");
  v = Linhas();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].Comple, QStringLiteral("VERDE"));
  // No rows: only the totals, without a share.
  f.CodBar = QStringLiteral("1");
  v = Linhas();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FALSE(v[0].PercentualVendas);
}

}  // namespace
