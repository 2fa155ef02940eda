// The old inventory reports at the current stock: which rows they list and
// their values, variant B's price rule, and both pages.
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitInventarioB.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace estoque;

namespace {

// Variant B's brands: the shirts' ICMS 18, the trousers' 12 (and no cost).
void PrecosModeloB(SqlTeste& s) {
  s.Executa("update marcas set icms_inv = 18 where codigo = 1");
  s.Executa("update marcas set icms_inv = 12 where codigo = 2");
  // Zeroing the trousers' cost sends them to the sale-price share of variant B's rule.
  s.Executa("update mercad set precus = 0 where codmer = 200");
}

// When there is a cost, the price is that cost less the brand's ICMS (100 × 0,82 = 82), and the
// sale price is ignored; with no cost, it is 58% of the sale price under 12% and 55% under any
// other rate.
TEST(InventarioB, PrecoLiquidoDoIcmsOuParteDaVenda) {
  const struct {
    double custo, venda, icms, preco;
  } casos[] = {
      {100, 0, 18, 82},      // the cost less the brand's ICMS
      {100, 300, 0, 100},
      {0, 100, 12, 58},      // no cost: 58% of the sale price under 12%
      {0, 100, 17, 55},      // 55% under any other rate
      {0, 100, 0, 55},
      {0, 9.99, 0, 5.49},    // rounded to the cent before it multiplies the stock
      {0, 0, 12, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preco);
    EXPECT_EQ(PrecoInventarioB(Currency::FromDouble(c.custo), Currency::FromDouble(c.venda), c.icms),
              Currency::FromDouble(c.preco));
  }
  // Rounding comes before multiplying: 9,99 × 0,55 = 5,4945 rounds to 5,49, and 5,49 × 3 = 16,47,
  // where the unrounded product would give 16,48.
  EXPECT_EQ(PrecoInventarioB(0, Currency::FromDouble(9.99), 0) * Currency(3), Currency::FromDouble(16.47));
}

// Every query in this fixture is limited to branch 1.
class InventarioAtual : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    f.Filial = 1;
  }
  std::vector<TLinhaInventarioAtual> Linhas() {
    std::vector<TLinhaInventarioAtual> v;
    ConsultaInventarioAtual(Banco(), f, [&](const TLinhaInventarioAtual& l) { v.push_back(l); });
    return v;
  }
  TFiltroInventarioAtual f;
};

TEST_F(InventarioAtual, EstoqueAtualDeCadaItemComSeuValor) {
  auto v = Linhas();
  // The sock's zero stock is left out; the green shirt's -1 lowers the total.
  const struct {
    const char* tam;
    int estoque, valor;
  } esperado[] = {{"G", 4, 200}, {"M", 3, 60}, {"P", 17, 340}, {"U", 2, 40}, {"P", -1, -20}};
  ASSERT_EQ(v.size(), std::size(esperado) + 1);
  for (size_t i = 0; i < std::size(esperado); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].Tam, QLatin1String(esperado[i].tam));
    EXPECT_EQ(v[i].Estoque, Currency(esperado[i].estoque));
    EXPECT_EQ(v[i].Valor, Currency(esperado[i].valor));
  }
  EXPECT_EQ(v.back().Valor, Currency(620));

  PrecosModeloB(*this);
  f.ModeloB = true;  // by brand: the shirts first
  v = Linhas();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].Comple, QStringLiteral("AZUL"));
  // 16,40 = 20,00 less 18% ICMS.
  EXPECT_EQ(v[0].Preco, Currency::FromDouble(16.4));
  EXPECT_EQ(v[4].Descri, QStringLiteral("CALÇA <JEANS>"));
  // With no cost and 12% ICMS the price is 58% of the sale price: 52,20 / 0,58 means a sale price
  // of 90,00.
  EXPECT_EQ(v[4].Preco, Currency::FromDouble(52.2));
  // 21 shirts (17 + 3 + 2 - 1) × 16,40 = 344,40, plus 4 trousers × 52,20 = 208,80, makes 553,20.
  EXPECT_EQ(v[5].Valor, Currency::FromDouble(553.2));

  f.Marca = 2;
  // Brand 2 leaves only the trousers and the total line.
  EXPECT_EQ(Linhas().size(), 2u);
  f.Marca.reset();
  f.Grupo = 1;
  // Group 1 keeps the four shirt rows and the total line.
  EXPECT_EQ(Linhas().size(), 5u);
}

// Commits through a connection that lives until the end of SetUp; each test then opens the form
// itself through Abre.
class FormInventarioAtual : public ::testing::Test {
protected:
  void SetUp() override {
    SqlTeste s(l.a.Banco().Connect());
    PreencheEstoque(s);
    PreencheInventario(s);
    PrecosModeloB(s);
    // Both parameters must be SIM for these menu entries to open the old reports.
    s.Executa("update parametros set conteudo = 'SIM' where chave in ('HABILITA RELATORIO ANTIGO DE INVENTARIO', "
              "'HABILITA LIVRO REGISTRO DE INVENTARIO')");
    s.Transacao()->Commit();
    l.RecarregaParametros();
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override { LiberaFormularios(); }
  // Chooses the menu item named by the member pointer, then finds the new form by class name; it
  // returns null if none opened, and every caller asserts on that.
  template <class F>
  F* Abre(TMenuItem* TFormMenuRetaguarda::*item, const char* classe) {
    EscolheNoMenu(l.CriaJanela()->*item);
    F* f = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == QLatin1String(classe)) f = static_cast<F*>(Screen->Forms(i));
    if (f) ShowAndActivate(f);
    return f;
  }
  ::testing::AssertionResult Pagina(const QString& esperado) {
    return PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/Inventario.htm"),
                               QStringLiteral("tests/stock_reports/esperado/") + esperado);
  }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(FormInventarioAtual, PaginaAoCusto) {
  auto* f = Abre<TFormInventario>(&TFormMenuRetaguarda::RelatInventario, "TFormInventario");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditFilial->Text(), QString());
  Redigita(f->EditFilial, QStringLiteral("1"));
  Redigita(f->EditDatRef, QStringLiteral("311224"));
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(Pagina(QStringLiteral("Inventario.htm")));
}

TEST_F(FormInventarioAtual, VarianteBPeloParametro) {
  {
    SqlTeste s(l.a.Banco().Connect());
    // With this parameter on, the RelatInventario2 entry opens variant B's form instead.
    s.Executa("update parametros set conteudo = 'SIM' where chave = 'INVENTARIO MODELO B'");
    s.Transacao()->Commit();
  }
  l.RecarregaParametros();
  auto* f = Abre<TFormInventarioB>(&TFormMenuRetaguarda::RelatInventario2, "TFormInventarioB");
  ASSERT_TRUE(f);
  // Variant B has no reference-date field, so the pointer is null.
  EXPECT_FALSE(f->EditDatRef);
  Redigita(f->EditFilial, QStringLiteral("1"));
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(Pagina(QStringLiteral("InventarioB.htm")));
}

}  // namespace
