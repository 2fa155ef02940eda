// The ageing summary of the store credit receivable.
#include "credit/UnitContasReceber.h"
#include "credit/UnitResumoContasReceber.h"
#include "formularios_credito.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// Fixture for the receivable summary queries, run on the shared test database.
class ConsultaResumo : public TesteNoBancoComum<> {
protected:
  // Runs the summary for a group of branches (empty for every branch) and keeps the one line it
  // reports; the count check fails if no line or more than one comes back, since each extra line
  // would overwrite the last.
  TResumoContasReceber Resumo(const QList<int>& grupo = {}) {
    TResumoContasReceber r;
    int linhas = 0;
    ConsultaResumoContasReceber(Banco(), grupo, [&](const auto& l) { r = l; ++linhas; });
    EXPECT_EQ(linhas, 1);
    return r;
  }
};

TEST_F(ConsultaResumo, CadaParcelaNaFaixaDoSeuLimite) {
  // Days after today (negative: late), and where the balance lands: true for the overdue side.
  struct Caso {
    int dias;
    bool atrasada;
    size_t faixa;
  };
  // The boundaries on both sides of each band: due in 0 to 15 days is band 0, 16 moves to band 1,
  // 120 is band 7 and 121 the last of nine; overdue 1 to 10 days is band 0, 11 is band 1, 30 band
  // 2, 31 band 3, 120 band 11 and 121 the last of thirteen.
  const Caso casos[] = {{0, false, 0},   {15, false, 0},   {16, false, 1},  {120, false, 7}, {121, false, 8},
                        {-1, true, 0},   {-10, true, 0},   {-11, true, 1},  {-30, true, 2},  {-31, true, 3},
                        {-120, true, 11}, {-121, true, 12}};
  std::vector<std::pair<int, Currency>> parcelas;
  // Each case gets a distinct power of two times 100 reais (case 2 gets 400, case 11 gets 204800),
  // so a balance counted in the wrong band or twice cannot add up to the expected figure.
  for (size_t i = 0; i < std::size(casos); ++i) parcelas.push_back({casos[i].dias, Reais(100 << i)});
  const QDate hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
  PreencheCrediario(*this, hoje);
  // The summary is taken after the fixture and before the band instalments, so the expected
  // figures are this baseline plus the new balances, whatever the fixture holds.
  const TResumoContasReceber antes = Resumo();
  PreencheFaixas(*this, hoje, parcelas);
  const TResumoContasReceber r = Resumo();
  std::array<Currency, 13> atraso = antes.Atraso;
  std::array<Currency, 9> aVencer = antes.AVencer;
  Currency totalAtraso = antes.TotalAtraso, totalAVencer = antes.TotalAVencer;
  for (size_t i = 0; i < std::size(casos); ++i) {
    const Caso& c = casos[i];
    (c.atrasada ? atraso[c.faixa] : aVencer[c.faixa]) += parcelas[i].second;
    (c.atrasada ? totalAtraso : totalAVencer) += parcelas[i].second;
  }
  for (size_t i = 0; i < atraso.size(); ++i) EXPECT_EQ(r.Atraso[i], atraso[i]) << "overdue band " << i;
  for (size_t i = 0; i < aVencer.size(); ++i) EXPECT_EQ(r.AVencer[i], aVencer[i]) << "band to fall due " << i;
  EXPECT_EQ(r.TotalAtraso, totalAtraso);
  EXPECT_EQ(r.TotalAVencer, totalAVencer);
  // The grand total is the sum of the overdue and to-fall-due totals.
  EXPECT_EQ(r.TotalGeral, totalAtraso + totalAVencer);
}

TEST_F(ConsultaResumo, SemParcelaEmAbertoTudoZero) {
  const TResumoContasReceber r = Resumo();
  // With nothing filled in, no open instalment is counted and the grand total is zero.
  EXPECT_EQ(r.TotalGeral, Currency());
}

// The summary and the open store-credit report count the same instalments:
// the cheque sale's open instalment and the cancelled sale are in neither.
TEST_F(ConsultaResumo, TotalIgualAoDoCrediarioEmAberto) {
  // The server's current date, read as yyyy-MM-dd, is the day the fixture's instalments count
  // from.
  const QDate hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
  // Every branch, and a company group of one branch each (by the sale's branch).
  const std::vector<QList<int>> grupos = {{}, {1}, {2}};
  std::vector<Currency> antes, emAbertoAntes;
  // Open balance from the receivable report, over due dates wide enough to take every instalment;
  // only the Total line's SaldoP is kept, and zero comes back when there is no total line.
  auto emAberto = [&](const QList<int>& grupo) {
    Currency total;
    ConsultaContasReceber(Banco(), {QDate(1900, 1, 1), QDate(2999, 12, 31), {}, {}, {}, grupo}, [&](const auto& l) {
      if (l.Tipo == TTipoLinha::Total) total = l.SaldoP;
    });
    return total;
  };
  // Baselines per group before the fixture, so both sides compare only what the fixture adds.
  for (const auto& g : grupos) {
    antes.push_back(Resumo(g).TotalGeral);
    emAbertoAntes.push_back(emAberto(g));
  }
  PreencheCrediario(*this, hoje);
  std::vector<Currency> acrescimo;
  for (size_t i = 0; i < grupos.size(); ++i) {
    acrescimo.push_back(Resumo(grupos[i]).TotalGeral - antes[i]);
    EXPECT_EQ(acrescimo[i], emAberto(grupos[i]) - emAbertoAntes[i]) << "group " << i;
  }
  // Across every branch the increment is exactly the fixture's open amounts named here.
  EXPECT_EQ(acrescimo[0], pAssessoria + sSpc1 + pDevolvido + pUmDia + pSpc2 + pEmDia3);
  EXPECT_GT(acrescimo[1], Currency());
  EXPECT_GT(acrescimo[2], Currency());
  // Groups 1 and 2 split the increase between them with nothing left over or counted twice.
  EXPECT_EQ(acrescimo[1] + acrescimo[2], acrescimo[0]) << "the shop's two branches";
}

// Opens the summary from the menu and runs it twice; both pages must match the same expected file,
// so the second run may not carry anything over from the first.
TEST_F(FormulariosCredito, ResumoContasReceberPelaTelaDuasVezesComecandoBranco) {
  Prepara(HojeServidor());
  FormBib->DataSistema = QStringLiteral("15/07/24");  // the footer's date; the bands count from the server's
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("ResumoContasReceber")));
  auto* f = Aberto<TFormResumoContasReceber>(QStringLiteral("TFormResumoContasReceber"));
  ASSERT_TRUE(f);
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("ResumoCrediario"), QStringLiteral("ResumoCrediario.htm"));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("ResumoCrediario"), QStringLiteral("ResumoCrediario.htm"));
}

}  // namespace
