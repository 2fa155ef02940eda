// The collection portfolio: instalments of the sales of one period due in another.
#include "credit/CalculosCrediario.h"
#include "credit/UnitCarteiraCobranca.h"
#include "formularios_credito.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// Participacao gives a share where 100 % is Raw 1000000, and the ratio is cut to four decimals
// before scaling. For example, 200 of 300 is 0,66666…, cut to 0,6666, which is Raw 666600 rather
// than a rounded 666700. A zero total yields 0 instead of dividing.
TEST(ParticipacaoNaCarteira, RazaoCortadaAntesDosCem) {
  const std::tuple<qint64, qint64, qint64> casos[] = {
      {20000, 30000, 666600},  // 200 of 300: 0,6666 x 100
      {10000, 30000, 333300},
      {30000, 30000, 1000000},
      {10000, 0, 0},           // nothing due: 0 %, no division
  };
  for (const auto& [parte, total, esperado] : casos)
    EXPECT_EQ(Participacao(Reais(parte), Reais(total)).Raw(), esperado) << parte << " of " << total;
}

class ConsultaCarteira : public TesteNoBancoComum<> {
protected:
  // Each test starts from the common database filled with the store-credit fixture dated at Dia,
  // so the offsets used below count from that day.
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
  }
  // The query hands its rows to a callback one at a time, in its own order. Linhas keeps them all
  // in that order, and the last row is always the total row.
  std::vector<TLinhaCarteiraCobranca> Linhas(const TFiltroCarteiraCobranca& f) {
    std::vector<TLinhaCarteiraCobranca> linhas;
    ConsultaCarteiraCobranca(Banco(), f, [&](const auto& l) { linhas.push_back(l); });
    return linhas;
  }
};

TEST_F(ConsultaCarteira, TodasAsParcelasPagasOuNaoComCobradoEAberto) {
  // The first pair of dates bounds the sales and the second pair bounds the due dates, as the
  // period cases below show. Both branch fields are left empty, so every branch is included.
  const auto linhas = Linhas({Dia.addDays(-90), Dia.addDays(-61), Dia.addDays(-60), Dia, {}, {}});
  // The query returns five instalments followed by the total row.
  ASSERT_EQ(linhas.size(), 6u);
  // Each expectation is customer, instalment value and open balance. An instalment that is fully
  // paid has an empty balance, and sSpc1 is the balance that remains after a partial payment.
  const std::tuple<int, Currency, Currency> esperadas[] = {{cEmDia, pEmDia1, Currency()},
                                                           {cEmDia, pEmDia2, Currency()},
                                                           {cSpc, pSpc1, sSpc1},
                                                           {cDevolvido, pDevolvido, pDevolvido},
                                                           {cSpc, pSpc2, pSpc2}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(linhas[i].CodCli, std::get<0>(esperadas[i])) << i;
    EXPECT_EQ(linhas[i].ValPre, std::get<1>(esperadas[i])) << i;
    EXPECT_EQ(linhas[i].SaldoP, std::get<2>(esperadas[i])) << i;
  }
  const auto& t = linhas[5];
  EXPECT_EQ(t.Tipo, TTipoLinha::Total);
  // The collected amount is the original total minus the open balance: 580,00 minus 330,00 gives
  // 250,00.
  EXPECT_EQ(t.ValPre, Reais(58000));
  EXPECT_EQ(t.SaldoP, Reais(33000));
  EXPECT_EQ(t.Cobrado, Reais(25000));
  // The collected share is 250 of 580 = 0,43103, cut to 0,4310. The open share is 330 of 580 =
  // 0,56896, cut to 0,5689. Each share is cut on its own, so together they make 99,99 and not 100.
  EXPECT_EQ(t.PartCobrado.Raw(), 431000);  // 0,4310 x 100
  EXPECT_EQ(t.PartAberto.Raw(), 568900);   // 0,5689 x 100
}

TEST_F(ConsultaCarteira, PeriodosInclusivosFiliaisENadaDevido) {
  struct Caso {
    const char* nome;
    TFiltroCarteiraCobranca filtro;
    size_t parcelas;
  };
  const Caso casos[] = {
      {"a sale inside its period but due outside the due period",
       {Dia.addDays(-31), Dia.addDays(-31), Dia, Dia.addDays(28), {}, {}}, 0},
      {"both ends of both periods", {Dia.addDays(-31), Dia.addDays(-31), Dia.addDays(-1), Dia.addDays(-1), {}, {}}, 1},
      {"sale branch", {Dia.addDays(-200), Dia, Dia.addDays(-200), Dia.addDays(60), 2, {}}, 1},
      {"customer's branch", {Dia.addDays(-200), Dia, Dia.addDays(-200), Dia.addDays(60), {}, 2}, 1},
      {"empty due date", {Dia.addDays(-200), Dia, QDate(), Dia.addDays(60), {}, {}}, 0},
  };
  for (const Caso& c : casos) {
    const auto linhas = Linhas(c.filtro);
    // Every case gets its matching instalments plus one total row, and that total row is present
    // even when no instalment matches.
    ASSERT_EQ(linhas.size(), c.parcelas + 1) << c.nome;
    // When nothing is due the total is zero, so the open share takes Participacao's zero branch
    // and is 0.
    if (c.parcelas == 0) {
      EXPECT_EQ(linhas.back().PartAberto, Currency()) << c.nome;
    }
  }
}

// The whole report is driven through its window. Dates are typed as ddMMyy into masked fields that
// display them as dd/MM/yy.
TEST_F(FormulariosCredito, CarteiraCobrancaPelaTela) {
  Prepara(Dia);
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("CarteiraCobranca")));
  auto* f = Aberto<TFormCarteiraCobranca>(QStringLiteral("TFormCarteiraCobranca"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditDatIni2->Text(), QStringLiteral("15/07/24"));
  Redigita(f->EditDatIni2, QStringLiteral("160424"));
  Redigita(f->EditDatFim2, QStringLiteral("150524"));
  Redigita(f->EditDatIni, QStringLiteral("160524"));
  // Only sales made at branch 1 are selected.
  Redigita(f->EditFilialVenda, QStringLiteral("1"));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("CarteiraCobranca"), QStringLiteral("CarteiraCobranca.htm"));
  // The generate button must be enabled again after the report has been written.
  EXPECT_TRUE(f->BitBtn1->Enabled());

  // Nothing due: the summary is left out.
  Redigita(f->EditDatIni, QStringLiteral("010124"));
  // This two-day due period holds no instalment of the fixture.
  Redigita(f->EditDatFim, QStringLiteral("020124"));
  ClicaBotao(f->BitBtn1);
  QFile pagina(Pagina(QStringLiteral("CarteiraCobranca")));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  EXPECT_FALSE(pagina.readAll().contains("Principal Original"));
}

}  // namespace
