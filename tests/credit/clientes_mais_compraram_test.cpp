// The best-customer ranking and its text-message page.
#include "ApagaFormularios.h"
#include "credit/PaginaSms.h"
#include "credit/UnitClientesMaisCompraram.h"
#include "formularios_credito.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

class ConsultaMaisCompraram : public TesteNoBancoComum<> {
protected:
  // On top of the store-credit data, customers without an open account are filled in, all dated
  // from Dia.
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheClientesSemConta(*this, Dia);
  }
  // Builds a filter from day offsets relative to Dia and leaves every other field at its default.
  TFiltroClientesMaisCompraram Periodo(int de, int ate) { return {.DataIni = Dia.addDays(de), .DataFim = Dia.addDays(ate)}; }
  std::vector<TLinhaClientesMaisCompraram> Linhas(const TFiltroClientesMaisCompraram& f) {
    std::vector<TLinhaClientesMaisCompraram> l;
    ConsultaClientesMaisCompraram(Banco(), f, [&](const auto& x) { l.push_back(x); });
    return l;
  }
};

// The valid sales of the registered customers, from 121 days before the
// fixture's day: cEmDia 300,00 and cSpc 300,00 (a tie), cQuitado 200,00 + 80,00,
// cUmDia 150,50 + 45,00 (its cancelled sale left out), cCancelado 120,00,
// cDevolvido 80,00, cAssessoria 33,33 (registered at branch 2).
TEST_F(ConsultaMaisCompraram, RankingComFiltrosEEmpates) {
  struct Caso {
    const char* nome;
    TFiltroClientesMaisCompraram filtro;
    std::vector<std::pair<int, Currency>> ranking;
  };
  // Starts from the 130-day period ending at Dia and lets each case change one field of it.
  auto f = [&](auto ajusta) {
    TFiltroClientesMaisCompraram x = Periodo(-130, 0);
    ajusta(x);
    return x;
  };
  using F = TFiltroClientesMaisCompraram;
  // cQuitado's sum is its two sales. cUmDia's sum adds its cheque sale, which was made at branch
  // 2.
  const Currency quitado = vlQuitada + vlVista, umDia = vlUmDia + pCheque;
  // Rows go by descending sum, and equal sums go by name. A sum equal to ValorMinimo still passes.
  // With FiliaisGrupo {1}, the branch-2 customer drops out and cUmDia loses the branch-2 sale.
  // SemCompraDesde keeps only customers with no purchase after that day.
  const Caso casos[] = {
      {"the whole period; equal sums by name",
       f([](F&) {}),
       {{cEmDia, vlEmDia}, {cSpc, vlSpc}, {cQuitado, quitado}, {cUmDia, umDia}, {cCancelado, vlAntiga},
        {cDevolvido, vlDevolvido}, {cAssessoria, vlAssessoria}}},
      {"a sum equal to the minimum is listed", f([&](F& x) { x.ValorMinimo = quitado; }),
       {{cEmDia, vlEmDia}, {cSpc, vlSpc}, {cQuitado, quitado}}},
      {"the last 45 days", Periodo(-45, 0), {{cQuitado, quitado}, {cUmDia, umDia}}},
      {"without an open account", f([](F& x) { x.SemConta = true; }), {{cQuitado, quitado}, {cCancelado, vlAntiga}}},
      {"registration branch 2", f([](F& x) { x.Filial = 2; }), {{cAssessoria, vlAssessoria}}},
      // cUmDia's cheque sale was made at branch 2: not his purchase for the user of branch 1.
      {"the user's branches: customers registered there, purchases made there",
       f([](F& x) { x.FiliaisGrupo = {1}; }),
       {{cEmDia, vlEmDia}, {cSpc, vlSpc}, {cQuitado, quitado}, {cUmDia, vlUmDia}, {cCancelado, vlAntiga},
        {cDevolvido, vlDevolvido}}},
      {"the customer's seller", f([](F& x) { x.Vendedor = QStringLiteral("BIA"); }), {{cQuitado, quitado}}},
      {"no purchase since 50 days ago",
       f([&](F& x) { x.SemCompraDesde = Dia.addDays(-50); }),
       {{cEmDia, vlEmDia}, {cSpc, vlSpc}, {cCancelado, vlAntiga}, {cDevolvido, vlDevolvido}, {cAssessoria, vlAssessoria}}},
      {"sales holding the brand, each at its whole value", f([&](F& x) { x.Marca = mMarca; }),
       {{cEmDia, vlEmDia}, {cQuitado, vlVista}}},
      {"blank dates select nothing", TFiltroClientesMaisCompraram{}, {}},
      {"no sale in the period", Periodo(1, 2), {}},
  };
  for (const Caso& c : casos) {
    const auto linhas = Linhas(c.filtro);
    std::vector<std::pair<int, Currency>> ranking;
    Currency soma;
    for (const auto& l : linhas)
      if (l.Tipo == TTipoLinha::Dados) ranking.emplace_back(l.CodCli, l.Valor), soma += l.Valor;
    EXPECT_EQ(ranking, c.ranking) << c.nome;
    ASSERT_EQ(linhas.back().Tipo, TTipoLinha::Total) << c.nome;
    // The total row counts the listed customers and adds their values. For an empty ranking it
    // reads 0 and 0.
    EXPECT_EQ(linhas.back().Clientes, int(c.ranking.size())) << c.nome;
    EXPECT_EQ(linhas.back().Valor, soma) << c.nome;
  }
}

TEST_F(ConsultaMaisCompraram, UltimaCompraEDadosDoCliente) {
  // The 45-day period holds two customers plus the total row.
  const auto linhas = Linhas(Periodo(-45, 0));
  ASSERT_EQ(linhas.size(), 3u);
  const auto& g = linhas[0];
  EXPECT_EQ(g.Nome, QStringLiteral("GABRIELA QUITADA"));
  EXPECT_EQ(g.UltimaCompra, Dia.addDays(-5));
  // The expected age is this year, taken from the first four characters of Hoje(), minus 1990.
  EXPECT_EQ(g.Idade, Hoje().left(4).toInt() - 1990) << "the database's difference of years";
  EXPECT_EQ(std::tuple(g.Cargo, g.Bairro, g.NrManequim, g.NrCalcado),
            std::tuple(QStringLiteral("GERENTE"), QStringLiteral("FRAGATA"), QStringLiteral("40"), QStringLiteral("37")));
  // The second row is cUmDia. Its cancelled sale is more recent than day -31, yet that sale is
  // ignored.
  EXPECT_EQ(linhas[1].UltimaCompra, Dia.addDays(-31)) << "the cancelled sale is not a purchase";
  EXPECT_FALSE(linhas[1].Idade) << "no birth date";
  // A purchase after the period still is the last one.
  EXPECT_EQ(Linhas(Periodo(-45, -30))[0].UltimaCompra, Dia.addDays(-5));
}

// PrimeiroNome skips leading blanks, stops at the next blank, and turns an empty name into an
// empty result.
TEST(PrimeiroNomeSms, NomeAteOPrimeiroBranco) {
  EXPECT_EQ(PrimeiroNome(QStringLiteral("  ANA MARIA SILVA ")), QStringLiteral("ANA"));
  EXPECT_EQ(PrimeiroNome(QStringLiteral(" JOAO")), QStringLiteral("JOAO"));
  EXPECT_EQ(PrimeiroNome(QString()), QString());
}

class FormularioMaisCompraram : public FormulariosCredito {
protected:
  void SetUp() override {
    Prepara(Dia);
    SqlTeste s(l.a.Banco().Connect());
    PreencheClientesSemConta(s, Dia);
    // cSpc is left without a mobile number before the window opens, so the text-message page is
    // built with one such customer present.
    s.Executa(QStringLiteral("update clientes set celular = null where codigo = %1").arg(cSpc));
    s.Transacao()->Commit();
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("MaisCompraram1")));
    f = Aberto<TFormClientesMaisCompraram>(QStringLiteral("TFormClientesMaisCompraram"));
    ASSERT_TRUE(f);
  }
  // After the base teardown, the stored state of this form is deleted, so the next test opens it
  // with its defaults.
  void TearDown() override {
    FormulariosCredito::TearDown();
    ApagaFormularios({QStringLiteral("TFormClientesMaisCompraram")});
  }
  TFormClientesMaisCompraram* f = nullptr;
};

TEST_F(FormularioMaisCompraram, RelatorioEPaginaDeSms) {
  // The window opens on its defaults: start date 15/07/24, no branch, boxes 2 and 3 ticked and box
  // 4 unticked.
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/07/24"));
  EXPECT_EQ(f->EditFilial->Text(), QString());
  EXPECT_TRUE(f->CheckBox2->Checked());
  EXPECT_TRUE(f->CheckBox3->Checked());
  EXPECT_FALSE(f->CheckBox4->Checked());

  Redigita(f->EditDatIni, Dia.addDays(-130).toString(QStringLiteral("ddMMyy")));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("ClientesMaisCompraram"), QStringLiteral("ClientesMaisCompraram.htm"));

  // The answer is queued before the click. Refusing the confirmation writes no text-message page.
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtn6);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("Sms-MaisCompraram"))));
  dialogos.Answer(IDYES);
  ClicaBotao(f->BitBtn6);
  ComparaComEsperado(QStringLiteral("Sms-MaisCompraram"), QStringLiteral("Sms-MaisCompraram.htm"));
}

// A brand and the values box exclude each other: choosing either one clears the other.
TEST_F(FormularioMaisCompraram, MarcaEValoresNuncaJuntos) {
  Redigita(f->EditMarcaPesq, QStringLiteral("2"));
  EXPECT_FALSE(f->CheckBox3->Checked()) << "a brand unticks the values";
  ClicaBotao(f->CheckBox3);
  ASSERT_TRUE(f->CheckBox3->Checked());
  EXPECT_EQ(f->EditMarcaPesq->Text(), QString()) << "ticking the values empties the brand";
}

}  // namespace
