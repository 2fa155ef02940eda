// The turnover by reference query on the stock fixture: one row per goods
// with the period's receipts and valid sales and today's stock, goods with
// nothing left out, the branch filter, the totals.
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "stock_reports/UnitGiroEstoque5.h"

using namespace estoque;

namespace {

class GiroReferencia : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    f.Inicio = inicio;
    f.Fim = fim;
  }
  using TesteNoBancoComum<>::Linhas;
  std::vector<TLinhaGiroEstoque5> Linhas() {
    std::vector<TLinhaGiroEstoque5> v;
    ConsultaGiroEstoque5(Banco(), f, [&](const TLinhaGiroEstoque5& l) { v.push_back(l); });
    return v;
  }
  TFiltroEstoque f;
};

TEST_F(GiroReferencia, UmaLinhaPorMercadoriaPorMarcaEReferencia) {
  const auto v = Linhas();
  const struct {
    int codmer;
    int qtdRec, valRec, qtdVen, valVen, qtdEst;
  } esperado[] = {
      // 5 at 22,00 and 2 at 20,00 received; 4 + 1 + 1 sold, 1 returned.
      {Camisa, 7, 150, 5, 265, 23},
      // Sold at 10% off: the item total as stored; the reversal is not a receipt.
      {Calca, 6, 300, 2, 180, 5},
  };
  ASSERT_EQ(v.size(), std::size(esperado) + 1);  // the socks, at zero with nothing moved, are left out
  for (size_t i = 0; i < std::size(esperado); ++i) {
    SCOPED_TRACE(i);
    const auto& e = esperado[i];
    EXPECT_EQ(v[i].CodMer, e.codmer);
    EXPECT_EQ(v[i].QtdRec, Q(e.qtdRec));
    EXPECT_EQ(v[i].ValRec, Q(e.valRec));
    EXPECT_EQ(v[i].QtdVen, Q(e.qtdVen));
    EXPECT_EQ(v[i].ValVen, Q(e.valVen));
    EXPECT_EQ(v[i].QtdEst, Q(e.qtdEst));
  }
  EXPECT_EQ(v[0].UltRec, QDate(2024, 3, 5));
  const auto& t = v.back();
  EXPECT_EQ(t.Tipo, TTipoLinha::Total);
  EXPECT_EQ(t.QtdRec, Q(13));
  EXPECT_EQ(t.ValRec, Q(450));
  EXPECT_EQ(t.QtdVen, Q(7));
  EXPECT_EQ(t.ValVen, Q(445));
  EXPECT_EQ(t.QtdEst, Q(28));
}

TEST_F(GiroReferencia, FilialSoOMovimentoEOEstoqueDela) {
  f.Filial = 2;
  const auto v = Linhas();
  // Branch 2 holds the two transferred shirts and sold nothing in March.
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].CodMer, Camisa);
  EXPECT_EQ(v[0].QtdEst, Q(2));
  EXPECT_EQ(v[0].QtdVen, Q(0));
}

TEST_F(GiroReferencia, OMesmoComandoComOsValoresEscritosNoTexto) {
  // As the benchmark runs it in isql: every goods the statement returns,
  // the socks at zero included (the program leaves those out).
  EXPECT_EQ(Linhas(SqlGiroEstoque5(f).ComLiterais()).size(), 3);
  f.Filial = 2;
  f.Descricao = QStringLiteral("O'P");
  EXPECT_TRUE(Linhas(SqlGiroEstoque5(f).ComLiterais()).isEmpty());
}

TEST_F(GiroReferencia, SemLinhasSoOsTotaisZerados) {
  f.Marca = 99;
  const auto v = Linhas();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].Tipo, TTipoLinha::Total);
  EXPECT_EQ(v[0].QtdEst, Q(0));
}

}  // namespace
