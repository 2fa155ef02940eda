// The period turnover queries (all items, per branch, per size) on the stock
// fixture: each row's five figures, the grouping of goods and complement,
// the branch filter and the other filters, the totals.
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "stock_reports/UnitGiroEstoque2.h"
#include "stock_reports/UnitGiroEstoque3.h"
#include "stock_reports/UnitGiroPorTamanho.h"

using namespace estoque;

void PrintTo(const TFigurasGiro& g, std::ostream* os) {
  *os << "{EI " << CurrToStr(g.EstoqueInicial).toStdString() << ", C " << CurrToStr(g.Compras).toStdString()
      << ", V " << CurrToStr(g.Vendas).toStdString() << ", O " << CurrToStr(g.Outros).toStdString() << ", EF "
      << CurrToStr(g.EstoqueFinal).toStdString() << "}";
}

namespace {

class GiroPeriodo : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    f.Inicio = inicio;
    f.Fim = fim;
  }
  std::vector<TLinhaGiroEstoque2> Giro2(bool valores = false) {
    std::vector<TLinhaGiroEstoque2> v;
    ConsultaGiroEstoque2(Banco(), f, valores, [&](const TLinhaGiroEstoque2& l) { v.push_back(l); });
    return v;
  }
  TFiltroEstoque f;
};

TEST_F(GiroPeriodo, CadaItemComSeusNumerosEmOrdemDeDescricaoComplementoETamanho) {
  const auto v = Giro2();
  const struct {
    const char* descri;
    const char* comple;
    const char* tam;
    bool novoGrupo;
    TFigurasGiro g;
  } esperado[] = {
      {"CALÇA <JEANS>", "PRETA", "G", true, giroPretaG},
      {"CALÇA <JEANS>", "PRETA", "GG", false, giroPretaGG},
      // A size outside the size table has no order and comes first.
      {"CAMISA POLO", "AZUL", "U", true, giroAzulU},
      {"CAMISA POLO", "AZUL", "P", false, giroAzulP},
      {"CAMISA POLO", "AZUL", "M", false, giroAzulM},
      {"CAMISA POLO", "VERDE", "P", true, giroVerdeP},
  };
  ASSERT_EQ(v.size(), std::size(esperado) + 1);  // the goods back at zero stock are left out
  for (size_t i = 0; i < std::size(esperado); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].Tipo, TTipoLinha::Dados);
    EXPECT_EQ(v[i].Descri, QString::fromUtf8(esperado[i].descri));
    EXPECT_EQ(v[i].Comple, QLatin1String(esperado[i].comple));
    EXPECT_EQ(v[i].Tam, QLatin1String(esperado[i].tam));
    EXPECT_EQ(v[i].NovoGrupo, esperado[i].novoGrupo);
    EXPECT_EQ(v[i].Figuras, esperado[i].g);
  }
  EXPECT_EQ(v.back().Tipo, TTipoLinha::Total);
  EXPECT_EQ(v.back().Figuras, Giro(23, 13, -7, -1, 28));
}

TEST_F(GiroPeriodo, ValoresDasVendasValidasDoPeriodoComOFatorDaVenda) {
  const auto v = Giro2(true);
  // 1001: 200 - 50 returned (the cancelled sale and January's do not count).
  EXPECT_EQ(v[3].ValorVenda, Currency(150));
  EXPECT_EQ(v[3].ValorCusto, Currency(60));
  // 2001: 180 at 10% off.
  EXPECT_EQ(v[0].ValorVenda, Currency(162));
  EXPECT_EQ(v.back().ValorVenda, Currency(427));
  EXPECT_EQ(v.back().ValorCusto, Currency(210));
}

TEST_F(GiroPeriodo, FiltrosDeFilialMarcaGrupoReferenciaEDescricao) {
  const auto Itens = [&]() {
    QStringList l;
    for (const auto& x : Giro2())
      if (x.Tipo == TTipoLinha::Dados) l << x.Comple + QLatin1Char(' ') + x.Tam;
    return l;
  };
  const auto limpa = [&] { f = TFiltroEstoque{}; f.Inicio = inicio; f.Fim = fim; };
  limpa();
  f.Filial = 1;
  {
    const auto v = Giro2();
    // Branch 1 alone: 1001 moved 2 out to branch 2 (other movements), the
    // transit branch's piece is left out.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[2].Figuras, Giro(18, 5, -3, -2, 18));
  }
  limpa();
  f.Marca = 2;
  EXPECT_EQ(Itens(), (QStringList{"PRETA G", "PRETA GG"}));
  limpa();
  f.Grupo = 1;
  EXPECT_EQ(Itens().size(), 4);
  limpa();
  f.Referencia = QStringLiteral("cp-01");
  EXPECT_EQ(Itens().size(), 4);
  f.Referencia = QStringLiteral("CP");
  EXPECT_TRUE(Itens().isEmpty());
  f.ParteReferencia = true;
  EXPECT_EQ(Itens().size(), 4);
  limpa();
  // Typed text is searched literally: a quote, a wildcard, markup.
  f.Descricao = QStringLiteral("<jeans>");
  EXPECT_EQ(Itens().size(), 2);
  f.Descricao = QStringLiteral("O'P");
  EXPECT_TRUE(Itens().isEmpty());
  f.Descricao = QStringLiteral("%");
  EXPECT_TRUE(Itens().isEmpty());
}

TEST_F(GiroPeriodo, PeriodoSemMovimentoEFimDepoisDeHoje) {
  // A start after the end: nothing inside the period, opening = closing.
  f.Inicio = QDate(2024, 3, 31);
  f.Fim = QDate(2024, 3, 1);
  for (const auto& l : Giro2())
    if (l.Tipo == TTipoLinha::Dados) {
      EXPECT_EQ(l.Figuras.EstoqueInicial, l.Figuras.EstoqueFinal);
    }
  // An end after today: nothing after it, closing = today's stock.
  f.Inicio = QDate(2024, 4, 1);
  f.Fim = QDate::currentDate().addDays(30);
  const auto v = Giro2();
  EXPECT_EQ(v.back().Figuras.EstoqueFinal, Q(28));
}

TEST_F(GiroPeriodo, PorFilialUmaLinhaPorItemEFilialComCodigoDeBarras) {
  std::vector<TLinhaGiroEstoque3> v;
  ConsultaGiroEstoque3(Banco(), f, [&](const TLinhaGiroEstoque3& l) { v.push_back(l); });
  const struct {
    int filial;
    const char* codbar;
    bool novoGrupo;
    TFigurasGiro g;
  } esperado[] = {
      {1, "7002001", true, giroPretaG},  // branch 2 holds only consignment: no row
      {999, "7002002", false, giroPretaGG},
      {1, "7001004", true, giroAzulU},
      {1, "7001001", false, Giro(18, 5, -3, -2, 18)},
      {2, "7001001", false, Giro(0, 0, 0, 2, 2)},
      {1, "7001002", false, giroAzulM},
      {1, "7001003", true, giroVerdeP},
  };
  ASSERT_EQ(v.size(), std::size(esperado) + 1);
  for (size_t i = 0; i < std::size(esperado); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].Filial, esperado[i].filial);
    EXPECT_EQ(v[i].CodBar, QLatin1String(esperado[i].codbar));
    EXPECT_EQ(v[i].NovoGrupo, esperado[i].novoGrupo);
    EXPECT_EQ(v[i].Figuras, esperado[i].g);
  }
  EXPECT_EQ(v[3].PrecoCusto, Currency(20));
  EXPECT_EQ(v[3].PrecoVenda, Currency(50));
  EXPECT_EQ(v.back().Figuras, Giro(23, 13, -7, -1, 28));
}

TEST_F(GiroPeriodo, PorTamanhoNaOrdemDaTabelaComTamanhoSemMovimento) {
  std::vector<TLinhaGiroPorTamanho> v;
  ConsultaGiroPorTamanho(Banco(), f, tabelaAdulto, [&](const TLinhaGiroPorTamanho& l) { v.push_back(l); });
  const struct {
    const char* tam;
    TFigurasGiro g;
  } esperado[] = {
      {"P", Giro(18, 5, -4, 0, 19)},  // two goods' items add up
      {"M", giroAzulM},
      {"G", giroPretaG},
      {"GG", giroPretaGG},
      {"XG", Giro(0, 0, 0, 0, 0)},  // after the empty slot; no goods in it
  };
  ASSERT_EQ(v.size(), std::size(esperado) + 1);
  for (size_t i = 0; i < std::size(esperado); ++i) {
    EXPECT_EQ(v[i].Tamanho, QLatin1String(esperado[i].tam));
    EXPECT_EQ(v[i].Figuras, esperado[i].g) << esperado[i].tam;
  }
  // The item in size U is in no size of the table.
  EXPECT_EQ(v.back().Figuras, Giro(23, 11, -7, -1, 26));

  f.Filial = 2;
  v.clear();
  ConsultaGiroPorTamanho(Banco(), f, tabelaAdulto, [&](const TLinhaGiroPorTamanho& l) { v.push_back(l); });
  EXPECT_EQ(v[0].Figuras, Giro(0, 0, 0, 2, 2));

  v.clear();
  ConsultaGiroPorTamanho(Banco(), f, std::nullopt, [&](const TLinhaGiroPorTamanho& l) { v.push_back(l); });
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].Figuras, Giro(0, 0, 0, 0, 0));
}

}  // namespace
