// The below-minimum report: which items and branches it lists, the
// suggestion in every case of minimum, maximum and stock, the filters, and
// the page as the user asks for it.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "Interacao.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitRelatSugestaoCompra.h"
#include "vcl/StdCtrls.h"

using namespace estoque;

namespace {

class SugestaoCompra : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    // The minimums are filled after the stock they refer to.
    PreencheEstoqueMinimo(*this);
  }
  std::vector<TLinhaSugestaoCompra> Linhas() {
    std::vector<TLinhaSugestaoCompra> v;
    ConsultaSugestaoCompra(Banco(), f, [&](const TLinhaSugestaoCompra& l) { v.push_back(l); });
    return v;
  }
  // Encodes each line as item * 1000 + branch: item 1002 at branch 2 gives 1002002, item 2002 at
  // branch 999 gives 2002999.
  QList<int> Itens() {
    QList<int> r;
    for (const auto& l : Linhas()) r << l.CodIte * 1000 + l.Loja;
    return r;
  }
  TFiltroEstoque f;
};

// Turns an expected int into Currency while keeping "none" as nullopt, so it compares with the
// report's optional minimum, maximum and suggestion.
std::optional<Currency> Q(std::optional<int> n) { return n ? std::optional<Currency>(Currency(*n)) : std::nullopt; }

// The suggestion is maximum minus stock. Item 2002 gives 4 - 1 = 3, item 1002 at branch 1 gives 12
// - 3 = 9, and at branch 2 with no stock row 6 - 0 = 6. Item 1001's maximum 10 is below its stock
// 17, so the suggestion is 0.
TEST_F(SugestaoCompra, SoAbaixoDoMinimoComASugestaoAteOMaximo) {
  const auto v = Linhas();
  const struct {
    int codite, loja;
    bool novoGrupo;
    int estoque;
    std::optional<int> minimo, maximo, sugestao;
  } esperado[] = {
      {2001, 2, true, 0, 5, std::nullopt, std::nullopt},  // no maximum: no suggestion
      {2002, 999, false, 1, 10, 4, 3},
      {1004, 1, true, 2, 5, 0, std::nullopt},             // size outside the table comes first
      {1001, 1, false, 17, 20, 10, 0},                    // maximum below the stock: nothing to buy
      {1002, 1, false, 3, 5, 12, 9},
      {1002, 2, false, 0, 2, 6, 6},                       // no stock row counts as 0
      {1003, 1, true, -1, 5, 10, std::nullopt},           // negative stock: no suggestion
  };
  // Items at their minimum, or with a minimum of 0 or none, must be absent for the count to match.
  ASSERT_EQ(v.size(), std::size(esperado));  // at the minimum, minimum 0 or none: not listed
  for (size_t i = 0; i < std::size(esperado); ++i) {
    SCOPED_TRACE(i);
    const auto& e = esperado[i];
    EXPECT_EQ(v[i].CodIte, e.codite);
    EXPECT_EQ(v[i].Loja, e.loja);
    EXPECT_EQ(v[i].NovoGrupo, e.novoGrupo);
    EXPECT_EQ(v[i].Estoque, Currency(e.estoque));
    EXPECT_EQ(v[i].Minimo, Q(e.minimo));
    EXPECT_EQ(v[i].Maximo, Q(e.maximo));
    EXPECT_EQ(v[i].Sugestao, Q(e.sugestao));
  }
  // The description keeps its angle brackets as stored.
  EXPECT_EQ(v[0].Descri, QStringLiteral("CALÇA <JEANS>"));
  EXPECT_EQ(v[0].Unid, QStringLiteral("UN"));
  EXPECT_EQ(v[0].Comple, QStringLiteral("PRETA"));
  EXPECT_EQ(v[0].Tam, QStringLiteral("G"));
}

TEST_F(SugestaoCompra, FiltrosDeFilialMarcaEGrupo) {
  // Each filter is optional: setting it narrows the list and reset() removes it. Branch 1 keeps
  // the order of the full list.
  f.Filial = 1;
  EXPECT_EQ(Itens(), (QList<int>{1004001, 1001001, 1002001, 1003001}));
  f.Filial.reset();
  f.Marca = 2;
  EXPECT_EQ(Itens(), (QList<int>{2001002, 2002999}));
  f.Marca.reset();
  // Group and branch combine: only item 1002 at branch 2 remains.
  f.Grupo = 1;
  f.Filial = 2;
  EXPECT_EQ(Itens(), (QList<int>{1002002}));
}

class FormSugestaoCompra : public ::testing::Test {
protected:
  // No form is opened here; each test opens its own through the menu.
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      PreencheEstoqueMinimo(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = QStringLiteral("31/03/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormRelatSugestaoCompra")});
  }
  void Pagina(const QString& esperado) {
    EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/SugestaoCompra.htm"),
                                    QStringLiteral("tests/stock_reports/esperado/") + esperado));
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(FormSugestaoCompra, AbrePeloMenuEEscreveAPagina) {
  TFormMenuRetaguarda* m = l.CriaJanela();
  EscolheNoMenu(m->RelatSugestaoCompra);
  TFormRelatSugestaoCompra* f = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* s = dynamic_cast<TFormRelatSugestaoCompra*>(Screen->Forms(i))) f = s;
  ASSERT_TRUE(f);
  ShowAndActivate(f);
  EXPECT_EQ(f->Caption(), QStringLiteral("Estoque Abaixo do Mínimo"));
  // An empty branch field means all branches.
  EXPECT_EQ(f->EditFilial->Text(), QString()) << "all branches";
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("SugestaoCompra.htm"));
  Redigita(f->EditFilial, QStringLiteral("1"));
  Redigita(f->EditGrEstPesq, QStringLiteral("1"));
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("SugestaoCompra-Filial.htm"));
  // Each click on the button opened one page, so two in all.
  EXPECT_EQ(l.Abertos().size(), 2u);
}

}  // namespace
