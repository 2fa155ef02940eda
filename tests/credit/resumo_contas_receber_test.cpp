// The ageing summary of the store credit receivable.
#include "credit/UnitContasReceber.h"
#include "credit/UnitResumoContasReceber.h"
#include "formularios_credito.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

class ConsultaResumo : public TesteNoBancoComum<> {
protected:
  TResumoContasReceber Resumo() {
    TResumoContasReceber r;
    int linhas = 0;
    ConsultaResumoContasReceber(Banco(), {}, [&](const auto& l) { r = l; ++linhas; });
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
  const Caso casos[] = {{0, false, 0},   {15, false, 0},   {16, false, 1},  {120, false, 7}, {121, false, 8},
                        {-1, true, 0},   {-10, true, 0},   {-11, true, 1},  {-30, true, 2},  {-31, true, 3},
                        {-120, true, 11}, {-121, true, 12}};
  std::vector<std::pair<int, Currency>> parcelas;
  for (size_t i = 0; i < std::size(casos); ++i) parcelas.push_back({casos[i].dias, Reais(100 << i)});
  const QDate hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
  PreencheCrediario(*this, hoje);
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
  EXPECT_EQ(r.TotalGeral, totalAtraso + totalAVencer);
}

TEST_F(ConsultaResumo, SemParcelaEmAbertoTudoZero) {
  const TResumoContasReceber r = Resumo();
  EXPECT_EQ(r.TotalGeral, Currency());
}

// The summary and the open store-credit report count the same instalments:
// the cheque sale's open instalment and the cancelled sale are in neither.
TEST_F(ConsultaResumo, TotalIgualAoDoCrediarioEmAberto) {
  const QDate hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
  const TResumoContasReceber antes = Resumo();
  Currency emAbertoAntes;
  auto emAberto = [&] {
    Currency total;
    ConsultaContasReceber(Banco(), {QDate(1900, 1, 1), QDate(2999, 12, 31), {}, {}, {}}, [&](const auto& l) {
      if (l.Tipo == TTipoLinha::Total) total = l.SaldoP;
    });
    return total;
  };
  emAbertoAntes = emAberto();
  PreencheCrediario(*this, hoje);
  const TResumoContasReceber r = Resumo();
  EXPECT_EQ(r.TotalGeral - antes.TotalGeral, emAberto() - emAbertoAntes);
  EXPECT_EQ(r.TotalGeral - antes.TotalGeral, pAssessoria + sSpc1 + pDevolvido + pUmDia + pSpc2 + pEmDia3);
}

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
