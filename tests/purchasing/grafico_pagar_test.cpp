// The payables chart: its slices by branch, expense group and supplier for
// the open, paid and all documents of a period, and the form as a user drives
// it, up to its report.
#include "fixture_compras.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/UnitGraficoPagar1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace compras;

namespace {

// Every test in this fixture starts from the common database fixture with the purchases from
// PreencheCompras already in it. The base SetUp runs first so the database exists before the rows
// go in.
class GraficoPagarBanco : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheCompras(*this);
  }
};

// Each slice is rendered as "label=value" with two decimals, joined by ", ", then " | " and the
// chart total. For example, slices 200 and 100 with a total of 300 give "2=200.00, 1=100.00 |
// 300.00". With no slices only " | 0.00" remains.
QString Fatias(const TGraficoPagar& g) {
  QStringList l;
  for (const TPontoGrafico& p : g.Pontos) l << p.Rotulo + QLatin1Char('=') + QString::number(p.Valor, 'f', 2);
  return l.join(QStringLiteral(", ")) + QStringLiteral(" | ") + QString::number(g.Total.ToDouble(), 'f', 2);
}

TEST_F(GraficoPagarBanco, FatiasPorSituacaoEAgrupamento) {
  using S = TSituacaoGraficoPagar;
  using A = TAgrupamentoPagar;
  const QDate sexta(2024, 7, 12), sabado(2024, 7, 20);
  struct Caso {
    TFiltroGraficoPagar f;
    const char* esperado;
  };
  // In the expected strings the slices run from the largest value down, and a slice worth 0.00
  // still appears. An empty label is the slice of documents without a group. Each total is the sum
  // of its slices, for example 450 + 100 = 550.
  const std::vector<Caso> casos = {
      {{S::APagar, A::Loja, sexta, sabado}, "2=200.00, 1=100.00, 3=0.00 | 300.00"},
      {{S::Pagas, A::Loja, QDate(2024, 7, 14), Dia}, "1=450.00 | 450.00"},
      {{S::Todas, A::Grupo, sexta, sabado}, "=650.00, ALUGUEL=100.00, FRETE=0.00 | 750.00"},
      {{S::Todas, A::Fornecedor, sexta, sabado, 1}, "BETA=450.00, ALFA=100.00 | 550.00"},
      {{S::Todas, A::Loja, sexta, sabado, 1}, "1=550.00, 2=200.00, 3=0.00 | 750.00"},  // the hidden branch is ignored
      {{S::Todas, A::Loja, sexta, sabado, {}, {}, {}, 2}, "2=200.00 | 200.00"},
      {{S::Todas, A::Loja, sexta, sabado, {}, gAluguel, fAlfa}, "1=100.00 | 100.00"},
      // A user's branches (his own, or his company group's) by the branch charged.
      {{S::Todas, A::Loja, sexta, sabado, {}, {}, {}, 0, {2, 3}}, "2=200.00, 3=0.00 | 200.00"},
      {{S::Todas, A::Grupo, sexta, sabado, {}, {}, {}, 0, {2}}, "=200.00 | 200.00"},
      {{S::APagar, A::Loja, {}, sabado}, " | 0.00"},  // an empty date selects nothing
  };
  // The expected text is also the failure message, so a failing row of the table names itself.
  for (const Caso& c : casos) EXPECT_EQ(Fatias(ConsultaGraficoPagar(Banco(), c.f)), c.esperado) << c.esperado;
}

// The supplier slice is keyed by the supplier's code, not its trade name. Two suppliers both
// called ALFA stay apart.
TEST_F(GraficoPagarBanco, FornecedoresDeMesmoNomeSaoFatiasDistintas) {
  Executa("insert into fornec (codigo, nomfan) values (4, 'ALFA')");
  // A second ALFA with 30 due inside the period. The first ALFA's 300 in that period comes from
  // the shared purchases.
  Executa("insert into conpag (nrseq, codfor, nrdoc, datven, valor) values (1007, 4, 'X-1', '2024-07-12', 30)");
  const TGraficoPagar g = ConsultaGraficoPagar(Banco(), {TSituacaoGraficoPagar::APagar, TAgrupamentoPagar::Fornecedor,
                                                         QDate(2024, 7, 12), QDate(2024, 7, 13)});
  EXPECT_EQ(Fatias(g), "ALFA=300.00, ALFA=30.00 | 330.00");
}

// Documents without a group (none, 0, a group deleted since) are one slice,
// and so are those of suppliers no longer registered.
TEST_F(GraficoPagarBanco, SemGrupoESemFornecedorSaoUmaFatiaCada) {
  // Group 9 and supplier 4 get documents and are then deleted. Supplier 5 is never registered at
  // all.
  Executa("insert into grudes (codigo, descri) values (9, 'LUZ')");
  Executa("insert into fornec (codigo, nomfan) values (4, 'DELTA')");
  // This 30 has group 0 and, once supplier 4 is gone, also no supplier.
  Executa("insert into conpag (nrseq, codfor, nrdoc, datven, valor, grudes) values (1007, 4, 'D-1', '2024-07-12', 30, 0)");
  Executa("insert into conpag (nrseq, codfor, nrdoc, datven, valor, grudes) values (1008, 3, 'G-3', '2024-07-12', 20, 9)");
  Executa("insert into conpag (nrseq, codfor, nrdoc, datven, valor) values (1009, 5, 'X-1', '2024-07-13', 5)");
  Executa("delete from grudes where codigo = 9");
  Executa("delete from fornec where codigo = 4");
  using A = TAgrupamentoPagar;
  // Worked sums: by group, the empty slice is the 650 from before plus 30 (group 0), 20 (deleted
  // group 9) and 5 (no group), giving 705. By supplier, the empty slice is 30 + 5 = 35 for the two
  // unregistered suppliers, and GAMA keeps its 20. Both totals are 750 + 55 = 805.
  const struct {
    A agrupamento;
    const char* esperado;
  } casos[] = {
      {A::Grupo, "=705.00, ALUGUEL=100.00, FRETE=0.00 | 805.00"},
      {A::Fornecedor, "BETA=450.00, ALFA=300.00, =35.00, GAMA=20.00 | 805.00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Fatias(ConsultaGraficoPagar(Banco(), {TSituacaoGraficoPagar::Todas, c.agrupamento, QDate(2024, 7, 12),
                                                    QDate(2024, 7, 20)})),
              c.esperado);
}

// The form tests run on the purchasing forms fixture, which supplies the default start date shown
// below.
class FormGraficoPagar : public FormulariosCompras {};

TEST_F(FormGraficoPagar, PreparaEscondeAoEntrarNoFiltroERelatorio) {
  auto* f = Abre<TFormGraficoPagar1>();
  EXPECT_EQ(f->Text(), "Gráfico de Contas a Pagar e Pagas");
  EXPECT_EQ(f->EditDatIni->Text(), "15/07/24");
  // With the default grouping by branch, the branch filter is hidden and the supplier filter
  // shows.
  EXPECT_FALSE(f->EditLoja->isVisible()) << "grouped by branch, no branch filter";
  EXPECT_TRUE(f->Fornec.Edit->isVisible());
  // The grouping at index 2 is by supplier, as the title checked further down shows. It swaps
  // which filter is visible.
  EscolheNaLista(f->ComboAgrupamento, 2);
  EXPECT_TRUE(f->EditLoja->isVisible());
  EXPECT_FALSE(f->Fornec.Edit->isVisible());
  // The period label follows the situation: paid documents are filtered by payment date, the
  // others by due date.
  EscolheNaLista(f->ComboSituacao, 1);
  EXPECT_EQ(f->LabelPeriodo->Text(), "Dt.Pagto:");
  EscolheNaLista(f->ComboSituacao, 2);
  EXPECT_EQ(f->LabelPeriodo->Text(), "Dt.Vencto:");

  // Period 12/07 to 20/07, branch 1, all documents by supplier. This is the same query as the
  // database case that totals 550.
  Redigita(f->EditDatIni, "12/07/24");
  Redigita(f->EditDatFim, "20/07/24");
  Redigita(f->EditLoja, "1");
  ClicaBotao(f->BitBtnPrepararGrafico);
  ASSERT_TRUE(f->GraficoMostrado());
  // The title's total uses the Brazilian currency format, with a comma as the decimal separator.
  EXPECT_EQ(f->LinhasTitulo(), (QStringList{"Contas a Pagar e Pagas por Fornecedor", "Valor Total dos Documentos: R$ 550,00"}));
  ClicaBotao(f->BitBtnGerarRelat);
  // The generated report page must match the golden HTML file.
  EXPECT_TRUE(PaginaIgualEsperada(Pagina("ContasAPagar"), "tests/purchasing/esperado/GraficoContasAPagar.htm"));

  // Changing any filter hides the chart, so a stale chart never stays on screen.
  Redigita(f->EditDatIni, "01/07/24");
  EXPECT_FALSE(f->GraficoMostrado()) << "entering a filter hides the chart";
}

}  // namespace
