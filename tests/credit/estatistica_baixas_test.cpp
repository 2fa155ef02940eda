// The default statistics by delay band and the list of customers to remove
// from SPC or the agency: rows on the fixture, pages as written, refusals.
#include "credit/UnitClientesABaixar.h"
#include "credit/UnitEstatInadimp.h"
#include "formularios_credito.h"
#include "jvcl/JvToolEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// FaixaAtraso puts zero or negative days (paid on time or not yet due) in band 0, then one band
// per 30 days: 1 to 30 give 1, 31 to 60 give 2, and so on up to 151 to 180 giving 6; 181 days and
// more all fall in band 7.
TEST(FaixasAtraso, LimitesDasOitoFaixas) {
  const std::pair<int, int> casos[] = {{-29, 0}, {0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {90, 3},
                                       {91, 4}, {120, 4}, {121, 5}, {150, 5}, {151, 6}, {180, 6}, {181, 7}, {999, 7}};
  for (const auto& [dias, faixa] : casos) EXPECT_EQ(FaixaAtraso(dias), faixa) << dias;
}

// Prepara must run before any query: it keeps the reference day in `hoje` so each test builds its
// period around the same day the fixture's dates were counted from.
class ConsultasCobranca : public TesteNoBancoComum<> {
protected:
  QDate hoje;
  void Prepara(const QDate& d) {
    hoje = d;
    PreencheCrediario(*this, hoje);
  }
};

TEST_F(ConsultasCobranca, EstatisticaSomaCadaParcelaValidaNaFaixaDoSeuAtraso) {
  // The fixture is counted from today's date read from Hoje() as yyyy-MM-dd, so the open
  // instalments' delays land on the named days (1, 31, 91) the bands below expect.
  Prepara(QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd")));
  std::vector<TLinhaEstatInadimp> linhas;
  ConsultaEstatInadimp(Banco(), {hoje.addDays(-200), hoje.addDays(60)}, [&](const auto& l) { linhas.push_back(l); });
  // Eight bands and the total row.
  ASSERT_EQ(linhas.size(), 9u);
  // On time (paid on the day, or still to fall due); 1 day; 31 days (paid 31 days late, open 31 days twice);
  // 91 days. The cancelled and the cheque sale count nowhere.
  const Currency esperado[8] = {pEmDia1 + pEmDia3, pUmDia + pSpc2, pEmDia2 + pSpc1 + pDevolvido, {}, pAssessoria, {}, {}, {}};
  // Each share is the band's value over the total of 833,83, cut to the cent: band 0 is 200,00 /
  // 833,83 = 23,9857 %, shown as 23,98; band 2 is 330,00 / 833,83 = 39,576 %, shown as 39,57.
  const Currency participacao[8] = {Reais(2398), Reais(3244), Reais(3957), {}, Reais(399), {}, {}, {}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(linhas[i].Valor, esperado[i]) << i;
    EXPECT_EQ(linhas[i].Participacao, participacao[i]) << i << " shares are cut, not rounded";
  }
  EXPECT_EQ(linhas[8].Tipo, TTipoLinha::Total);
  EXPECT_EQ(linhas[8].Valor, Reais(83383));

  linhas.clear();
  // With no dates the nine rows still come, but the total is zero, so every share stays zero
  // instead of dividing by zero.
  ConsultaEstatInadimp(Banco(), {QDate(), QDate()}, [&](const auto& l) { linhas.push_back(l); });
  ASSERT_EQ(linhas.size(), 9u);
  for (const auto& l : linhas) EXPECT_EQ(l.Participacao, Currency()) << "no total, no shares";
}

TEST_F(ConsultasCobranca, ABaixarSoQuemAindaEstaNoSpcPelaLojaOuNaAssessoria) {
  Prepara(Dia);
  std::vector<TLinhaClientesABaixar> linhas;
  // Both dates are the reference day, the day every receipt of the fixture was written.
  ConsultaClientesABaixar(Banco(), {Dia, Dia}, [&](const auto& l) { linhas.push_back(l); });
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[0].CodCli, cSpc);
  EXPECT_TRUE(linhas[0].Spc && linhas[0].Fidelidade && !linhas[0].Assessoria);
  ASSERT_EQ(linhas[0].Pagamentos.size(), 2u) << "half in cash, half by PIX";
  // The PIX part of the receipt is reported under the single means "Bancos".
  EXPECT_EQ(linhas[0].Pagamentos[1].Meio, QStringLiteral("Bancos"));
  EXPECT_EQ(linhas[0].Pagamentos[1].Valor, rSpcPix);
  EXPECT_TRUE(linhas[1].Pagamentos.empty()) << "a receipt of zero writes no line";
  EXPECT_EQ(linhas[2].CodCli, cAssessoria);
  ASSERT_EQ(linhas[2].Pagamentos.size(), 1u);
  // rAssessoria has VALPAGDEP NULL next to 15,00 of TED; in SQL NULL plus a number is NULL, so the
  // 15,00 only survives if the bank columns are summed with the NULL taken as zero.
  EXPECT_EQ(linhas[2].Pagamentos[0].Valor, rAssessoriaTed) << "a NULL bank column does not empty the sum";
}

using FormulariosCobranca = FormulariosCredito;

TEST_F(FormulariosCobranca, EstatisticaPelaTelaEAsCoresSeguemDeUmRelatorioAoOutro) {
  Prepara(HojeServidor());
  // Only the page's footer shows this date; the page is compared byte for byte, so it must not
  // change from run to run.
  FormBib->DataSistema = QStringLiteral("15/07/24");  // the footer's date; the delays count from the server's
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("EstatInadimp")));
  auto* f = Aberto<TFormEstatInadimp>(QStringLiteral("TFormEstatInadimp"));
  ASSERT_TRUE(f);
  // The start date opens empty: once the mask's slashes are removed, only blanks are left.
  EXPECT_TRUE(f->EditDatIni->Text().remove(QLatin1Char('/')).trimmed().isEmpty()) << f->EditDatIni->Text().toStdString();
  Redigita(f->EditDatIni, HojeServidor().addDays(-200).toString(QStringLiteral("ddMMyy")));
  Redigita(f->EditDatFim, HojeServidor().addDays(60).toString(QStringLiteral("ddMMyy")));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("EstatisticaInadimplencia"), QStringLiteral("EstatisticaInadimplencia.htm"));
  // The second run writes the same page again; the rows' alternating colour carries over from the
  // first report, and after its nine rows the next one begins on green.
  ClicaBotao(f->BitBtn1);
  QFile pagina(Pagina(QStringLiteral("EstatisticaInadimplencia")));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pagina.readAll().contains("<tr bgcolor=#F0FFE0><td class=p3l>Pagamento Pontual"))
      << "nine rows a report: the second starts green";
}

TEST_F(FormulariosCobranca, ClientesABaixarPelaTelaERecusaSemData) {
  Prepara(Dia);
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("ClientesABaixar")));
  auto* f = Aberto<TFormClientesABaixar>(QStringLiteral("TFormClientesABaixar"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/07/24"));
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("ClientesABaixar"), QStringLiteral("ClientesABaixar.htm"));

  // Emptying the end date takes the retyping and a Delete key; the click must then stop with a
  // single message and write no page.
  Redigita(f->EditDatFim, QString());
  PressKey(VK_DELETE);
  dialogos.Answer(QStringLiteral("Informe as datas inicial e final do período!"), IDOK);
  ClicaBotao(f->BitBtn3);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("ClientesABaixar"))));
  EXPECT_EQ(dialogos.Boxes().size(), 1u);
}

}  // namespace
