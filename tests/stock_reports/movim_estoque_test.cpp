// Stock movements of a period: each movement's details, the filters, the
// totals at the current prices and the page with every optional column.
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitRelatMovimEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace estoque;

namespace {

// June's receipts plus a sale with its text and a transfer note between the
// branches (the exit with a text, the entry without).
void MovimentosDeJunho(SqlTeste& s) {
  // The stock and the receipts are filled before the three movest rows below. Transfer note 20
  // becomes two rows: the exit from branch 1 (filaux 2) and the entry at branch 2 (filaux 1). The
  // romaneio filter case therefore counts 2 movements.
  PreencheEstoque(s);
  PreencheRecebimentos(s);
  // The sale carries its text and nrdsl1 501. The details test expects that text first and then a
  // "Cliente: 1-" line.
  s.Executa("insert into movest (codite, filial, qtde, tipmov, data, descri, nrdsl1, digita) "
            "values (1001, 1, -1, 20, '2024-06-06', 'VENDA 501', 501, 'ANA')");
  // The angle brackets in the text are kept as typed: the detail reads "TRANSF <A> - Romaneio:
  // 20".
  s.Executa("insert into movest (codite, filial, qtde, tipmov, data, descri, nr_romaneio, filaux) "
            "values (1002, 1, -1, 30, '2024-06-07', 'TRANSF <A>', 20, 2)");
  s.Executa("insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux) "
            "values (1002, 2, 1, 30, '2024-06-07', 20, 1)");
}

// Each test starts from the June movements and a filter limited to June.
class MovimEstoque : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    MovimentosDeJunho(*this);
    f.Estoque.Inicio = inicioJunho;
    f.Estoque.Fim = fimJunho;
  }
  // Gathers every line the query reports, in call order, including the closing total line.
  std::vector<TLinhaMovimEstoque> Linhas() {
    std::vector<TLinhaMovimEstoque> v;
    ConsultaMovimEstoque(Banco(), f, [&](const TLinhaMovimEstoque& l) { v.push_back(l); });
    return v;
  }
  TFiltroMovimEstoque f;
};

TEST_F(MovimEstoque, DetalhesETotaisNaOrdemDosLancamentos) {
  const auto v = Linhas();
  // Ten movements (7 entries and 3 exits, as the Filtros cases show) plus one total line.
  ASSERT_EQ(v.size(), 11u);
  // The loop stops before the total line, which is left out of the order check. With 11 lines, i
  // runs 1..9, comparing v[0]..v[8] with the line after each.
  for (size_t i = 1; i + 1 < v.size(); ++i) EXPECT_LT(v[i - 1].NrSeq, v[i].NrSeq);
  EXPECT_EQ(v[0].Detalhes, QStringList{QStringLiteral("Fornecedor: 5-MALHAS <SUL> & CIA NF: 123 Filial:  Data: ")});
  EXPECT_EQ(v[0].TipoMovimento, QStringLiteral("Recebimento de Mercadorias"));
  EXPECT_EQ(v[0].CodBar, QStringLiteral("7001001"));
  EXPECT_TRUE(v[4].Detalhes.isEmpty()) << "a receipt without supplier";
  EXPECT_EQ(v[7].Detalhes.size(), 2);
  EXPECT_EQ(v[7].Detalhes[0], QStringLiteral("VENDA 501"));
  EXPECT_TRUE(v[7].Detalhes[1].startsWith(QStringLiteral("Cliente: 1-")));
  EXPECT_EQ(v[8].Detalhes, QStringList{QStringLiteral("TRANSF <A> - Romaneio: 20")});
  EXPECT_EQ(v[9].Detalhes, QStringList{QStringLiteral("Romaneio: 20")});
  EXPECT_EQ(v[2].Qtde, Currency::FromDouble(2.5));
  const TLinhaMovimEstoque& t = v.back();
  EXPECT_EQ(t.Tipo, TTipoLinha::Total);
  EXPECT_EQ(t.Qtde, Currency::FromDouble(100009.5));
  // Custo and Venda are compared with Currency built from integers, so the match is exact.
  EXPECT_EQ(t.Custo, Currency(2000208));
  EXPECT_EQ(t.Venda, Currency(5000415));
}

TEST_F(MovimEstoque, Filtros) {
  using S = TFiltroMovimEstoque::TSentido;
  const struct {
    const char* caso;
    std::function<void(TFiltroMovimEstoque&)> ajuste;
    size_t movimentos;
  } casos[] = {
      {"entradas", [](auto& f) { f.Sentido = S::Entradas; }, 7},
      {"saídas", [](auto& f) { f.Sentido = S::Saidas; }, 3},
      {"filial destino", [](auto& f) { f.FilialDestino = 2; }, 1},
      {"entradas para uma filial", [](auto& f) { f.Sentido = S::Entradas; f.FilialDestino = 2; }, 0},
      {"romaneio", [](auto& f) { f.Romaneio = 20; }, 2},
      {"tipo", [](auto& f) { f.Estoque.TipoMovimento = 11; }, 5},
      {"filial", [](auto& f) { f.Estoque.Filial = 2; }, 2},
      {"código de barras", [](auto& f) { f.CodBar = QStringLiteral("7001001"); }, 3},
      {"descrição", [](auto& f) { f.Estoque.Descricao = QStringLiteral("<jeans>"); }, 1},
      {"referência", [](auto& f) { f.Estoque.Referencia = QStringLiteral("cj-02"); }, 1},
      {"grupo e marca", [](auto& f) { f.Estoque.Grupo = 1; f.Estoque.Marca = 1; }, 9},
      {"período invertido", [](auto& f) { std::swap(f.Estoque.Inicio, f.Estoque.Fim); }, 0},
  };
  // Each case copies the June filter, adjusts the copy and swaps it into f, because Linhas reads
  // f. Swapping back afterwards restores the plain June filter for the next case.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TFiltroMovimEstoque g = f;
    c.ajuste(g);
    std::swap(f, g);
    // One more than the movements for the total line. For example, "entradas para uma filial" and
    // "período invertido" expect 0 movements, so 1 line.
    EXPECT_EQ(Linhas().size(), c.movimentos + 1);
    std::swap(f, g);
  }
}

class FormMovimEstoque : public ::testing::Test {
protected:
  void SetUp() override {
    {
      // The rows are written and committed inside this block, before the menu creates the form.
      SqlTeste s(l.a.Banco().Connect());
      MovimentosDeJunho(s);
      s.Transacao()->Commit();
    }
    FormBib->DataSistema = QStringLiteral("30/06/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    EscolheNoMenu(l.CriaJanela()->RelatMovimEstoque);
    // Takes the report form among the open forms; if several matched, the last one would win.
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* s = dynamic_cast<TFormRelatMovimEstoque*>(Screen->Forms(i))) f = s;
    ASSERT_TRUE(f);
    ShowAndActivate(f);
  }
  void TearDown() override { LiberaFormularios(); }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TFormRelatMovimEstoque* f = nullptr;
};

TEST_F(FormMovimEstoque, PaginaComTodasAsColunas) {
  EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("1"));
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("30/06/24"));
  // Clearing the branch, which starts as "1", widens the report to all branches. The date is typed
  // as digits only.
  Redigita(f->EditFilial, QString());
  Redigita(f->EditDatIni, QStringLiteral("010624"));
  // The five boxes add every optional column to the page.
  for (TCheckBox* c : {f->CheckBox1, f->CheckBox2, f->CheckBox3, f->CheckBox4, f->CheckBox5}) ClicaBotao(c);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/MovimEstoque.htm"),
                                  QStringLiteral("tests/stock_reports/esperado/MovimEstoque.htm")));
  // The refusal box has no scripted answer, so unexpected boxes are allowed. The test then checks
  // that exactly one box appeared and that it names the field.
  dialogos.AllowUnexpected = true;  // a note number that is not a number is refused
  Redigita(f->EditNrRomaneio, QStringLiteral("20 or 1=1"));
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains(QStringLiteral("Nr Romaneio")));
}

}  // namespace
