// Sales by branch, by seller and by day and branch: the rows and totals of
// the query on the sales fixture, and the three pages as the forms write them.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitVendasDiariasPorLoja.h"
#include "sales_reports/UnitVendasPorLoja.h"
#include "sales_reports/UnitVendasPorVendedora.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

// Query fixture for the grouped sales report; each test picks a grouping and a filter.
class VendasPorGrupo : public FixtureVendas {
protected:
  // Collects the rows passed to the callback, separators and totals included, in query order.
  std::vector<TLinhaVendasPorGrupo> Linhas(TAgrupamentoVendas a, const TFiltroVendasPorGrupo& f) {
    std::vector<TLinhaVendasPorGrupo> r;
    ConsultaVendasPorGrupo(Banco(), a, f, [&](const TLinhaVendasPorGrupo& l) { r.push_back(l); });
    return r;
  }
  // The inner braces build the Vendas part (dia1 to dia2, no branch); tests copy this filter and
  // change single fields.
  static TFiltroVendasPorGrupo Periodo() { return {{dia1, dia2, std::nullopt, {}}}; }
};

// "chave valor vendas peças" for comparing rows at a glance.
QString Resumo(const TLinhaVendasPorGrupo& l) {
  // A space follows the date only when there is one, so a total row with an empty date and key
  // starts with a single space, e.g. " 1486 13 21,5".
  return l.Data + (l.Data.isEmpty() ? "" : " ") + l.Chave + " " + CurrToStr(l.Valor) + " " + CurrToStr(l.QtdVendas) + " " +
         CurrToStr(l.QtdPecas);
}

TEST_F(VendasPorGrupo, PorLojaSomaSoVendasPositivasEPulaLojasSemVendas) {
  const auto linhas = Linhas(TAgrupamentoVendas::Loja, Periodo());
  ASSERT_EQ(linhas.size(), 3u);
  // Branch 1: 1001..1014 of positive value (1005, 1006 and the cancelled 1007 left out); branch 3 sold nothing.
  EXPECT_EQ(Resumo(linhas[0]), "1 1350 11 18,5");
  EXPECT_EQ(Resumo(linhas[1]), "2 136 2 3");
  EXPECT_EQ(linhas[2].Tipo, TTipoLinha::Total);
  // The total is the sum of the two branches: 1350 + 136 = 1486, 11 + 2 = 13 sales, 18,5 + 3 =
  // 21,5 pieces.
  EXPECT_EQ(Resumo(linhas[2]), " 1486 13 21,5");
  // Averages truncated at four decimals: 1350 / 11, 18,5 / 11, 1350 / 18,5.
  EXPECT_EQ(linhas[0].ValorPorVenda, Currency::FromRaw(1227272));
  EXPECT_EQ(linhas[0].PecasPorVenda, Currency::FromRaw(16818));
  EXPECT_EQ(linhas[0].ValorPorPeca, Currency::FromRaw(729729));
  EXPECT_EQ(linhas[2].ValorPorVenda, Currency::FromRaw(1143076));
  // Per-hour value stays empty when PorHora is not set.
  EXPECT_FALSE(linhas[0].ValorPorHora);
}

TEST_F(VendasPorGrupo, TrocasDevolucoesFilialEHoras) {
  TFiltroVendasPorGrupo f = Periodo();
  f.ConsideraTrocas = true;  // 1005 (0, pieces 0) and 1006 (-50, pieces -2) count
  f.Vendas.Filial = 1;
  f.PorHora = true;
  f.Horas = 6;
  auto linhas = Linhas(TAgrupamentoVendas::Loja, f);
  ASSERT_EQ(linhas.size(), 2u);
  // Counting 1005 and 1006 gives 1350 + 0 − 50 = 1300 in value, 11 + 2 = 13 sales and 18,5 − 2 =
  // 16,5 pieces.
  EXPECT_EQ(Resumo(linhas[0]), "1 1300 13 16,5");
  EXPECT_EQ(linhas[0].ValorPorHora, Currency::FromRaw(2166666));  // 1300 / 6
  // Before 09:00 no value per hour is worked out.
  f.Horas = 0;
  linhas = Linhas(TAgrupamentoVendas::Loja, f);
  EXPECT_FALSE(linhas[0].ValorPorHora);
  EXPECT_FALSE(linhas[1].ValorPorHora);
}

// Grouping by seller: ANA 556 + BIA 845 = 1401, less than the branch total because EXT's sale is
// in no row.
TEST_F(VendasPorGrupo, PorVendedorSoOsCadastradosComoVendedorPrincipal) {
  const auto linhas = Linhas(TAgrupamentoVendas::Vendedor, Periodo());
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(Resumo(linhas[0]), "ANA 556 6 11");
  EXPECT_EQ(Resumo(linhas[1]), "BIA 845 5 9");
  EXPECT_EQ(Resumo(linhas[2]), " 1401 11 20");  // EXT's 60 is in no row; CAU sold nothing
}

// A separator comes before each day's rows and one more before the total; 770 + 580 + 136 = 1486.
TEST_F(VendasPorGrupo, DiariaSeparaOsDiasEAntesDosTotais) {
  const auto linhas = Linhas(TAgrupamentoVendas::DiaLoja, Periodo());
  QStringList r;
  for (const auto& l : linhas) r << (l.Tipo == TTipoLinha::Separador ? QStringLiteral("--") : Resumo(l));
  EXPECT_EQ(r, (QStringList{"--", "04/03/24 1 770 7 13", "--", "05/03/24 1 580 4 5,5", "05/03/24 2 136 2 3", "--",
                            " 1486 13 21,5"}));
}

TEST_F(VendasPorGrupo, PeriodoVazioDaSoOsTotaisZerados) {
  TFiltroVendasPorGrupo f = Periodo();
  // A null start date matches no sale.
  f.Vendas.Inicio = QDate();
  const auto linhas = Linhas(TAgrupamentoVendas::DiaLoja, f);
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].Tipo, TTipoLinha::Separador);
  EXPECT_EQ(Resumo(linhas[1]), " 0 0 0");
  // With zero sales, the total carries no averages.
  EXPECT_FALSE(linhas[1].Medias);
}

class FormulariosVendasPorGrupo : public FormulariosVendas {};

TEST_F(FormulariosVendasPorGrupo, PaginasDasTresFormas) {
  auto* loja = Abre<TFormVendasPorLoja>();
  // This form opens with the branch field empty.
  EXPECT_EQ(loja->EditFilial->Text(), QString());
  Redigita(loja->EditDatIni, periodoIni);
  Clica(loja->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasPorLoja", "VendasPorLoja.htm"));

  auto* vendedor = Abre<TFormVendasPorVendedora>();
  Redigita(vendedor->EditDatIni, periodoIni);
  Redigita(vendedor->EditFilial, "1");
  // With CheckBox3 ticked, the page is compared with the quantities variant.
  Clica(vendedor->CheckBox3);
  Clica(vendedor->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasPorVendedor", "VendasPorVendedor-Quantidades.htm"));

  auto* diaria = Abre<TFormVendasDiariasPorLoja>();
  Redigita(diaria->EditDatIni, periodoIni);
  Clica(diaria->CheckBox1);
  Clica(diaria->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasDiariasPorLoja", "VendasDiariasPorLoja.htm"));
  // One page is opened per run that wrote a page.
  EXPECT_EQ(l.Abertos().size(), 3u);
}

TEST_F(FormulariosVendasPorGrupo, ValorPorHoraSoDoDiaAtual) {
  auto* f = Abre<TFormVendasPorLoja>();
  Redigita(f->EditDatIni, periodoIni);
  Clica(f->CheckBox2);
  // Ticking CheckBox2 locks the start date and sets it to the end date.
  EXPECT_FALSE(f->EditDatIni->Enabled());
  EXPECT_EQ(f->EditDatIni->Text(), periodoFim);
  Clica(f->CheckBox2);
  // Unticking it frees the dates again, and the end date keeps periodoFim.
  EXPECT_TRUE(f->EditDatFim->Enabled());
  EXPECT_EQ(f->EditDatFim->Text(), periodoFim);
}

TEST_F(FormulariosVendasPorGrupo, FilialRecusadaNaoDeixaPagina) {
  // A branch of another company group.
  auto* f = Abre<TFormVendasPorLoja>();
  // The company and its allowed branches are set after opening, so the check made on the click
  // sees them.
  FormBib->Empresa = 1;
  FormBib->FiliaisEmpresa = QStringLiteral("1,2");
  Redigita(f->EditFilial, "3");
  // The refusal dialog is answered before the click, matched by its exact text.
  dialogos.Answer(QStringLiteral("Usuário sem acesso a esta filial!"), IDOK);
  Clica(f->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina("VendasPorLoja")));
  EXPECT_TRUE(l.Abertos().empty());
  // After the refusal, focus is back on the branch field.
  EXPECT_TRUE(f->EditFilial->Focused());
}

}  // namespace
