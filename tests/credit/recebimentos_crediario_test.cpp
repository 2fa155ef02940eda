// Store-credit receipts with interest, discount and commission.
#include "credit/CalculosCrediario.h"
#include "credit/UnitRelRecCred.h"
#include "formularios_credito.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// Both the base and the percentage are raw ten-thousandths, and 50000 means 5 %. The commission is
// base × percent / 100. Both the product and the quotient are cut to four decimals: 0,3333 × 33,33
// = 11,10888…, cut to 11,1088, then divided by 100 gives 0,111088, cut to 0,1110. A negative base
// (a discount) gives a negative commission.
TEST(ComissaoSobreJuros, ProdutoEQuocienteCortadosEmQuatroCasas) {
  const std::tuple<qint64, qint64, qint64> casos[] = {
      // base, percent, commission (all in ten-thousandths)
      {100000, 50000, 5000},     // 10,00 at 5 % = 0,50
      {-100000, 50000, -5000},   // a discount of 10,00 at 5 % = -0,50
      {15000, 50000, 750},       // 1,50 at 5 % = 0,075
      {3333, 333300, 1110},      // 0,3333 x 33,33 = 11,10888... cut to 11,1088, / 100 = 0,111088 cut to 0,1110
      {100000, 0, 0},
  };
  for (const auto& [base, perc, comissao] : casos)
    EXPECT_EQ(Comissao(Currency::FromRaw(base), Currency::FromRaw(perc)).Raw(), comissao) << base << " " << perc;
}

// The renegotiation fixture sits on top of the store-credit fixture, adding the 95-day payment
// with interest.
class ConsultaRecebimentos : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheRenegociacao(*this, Dia);
  }
  // The base filter covers payments from 100 days before Dia up to Dia, with a 5 % commission on
  // interest.
  TFiltroRelRecCred Base() const {
    TFiltroRelRecCred f;
    f.DataIni = Dia.addDays(-100);
    f.DataFim = Dia;
    f.Percentual = Currency(5);
    return f;
  }
  std::vector<TLinhaRelRecCred> Linhas(const TFiltroRelRecCred& f) {
    std::vector<TLinhaRelRecCred> linhas;
    ConsultaRelRecCred(Banco(), f, [&](const auto& l) { linhas.push_back(l); });
    return linhas;
  }
};

// Six rows come back: five payment rows in payment-date order, followed by one total row. The
// commission total of 0,1250 is −0,0500 for the discount plus 0,0750 plus 0,1000 for the interest.
// The paid total is 292,50, which is 290,00 of principal plus 3,50 of interest less 1,00 of
// discount.
TEST_F(ConsultaRecebimentos, DivideJurosEDescontoEComissaoComTotais) {
  const auto linhas = Linhas(Base());
  ASSERT_EQ(linhas.size(), 6u);
  // Payment-date order: on time, 30,00 on SPC, 20,00 less a discount of 1,00, 1,50 interest 31 days late,
  // the renegotiation with 2,00 interest; the payment of zero stays out.
  const std::tuple<int, int, qint64, qint64, qint64, qint64> esperadas[] = {
      {cEmDia, 0, 1000000, 0, 0, 0},      {cSpc, 11, 300000, 0, 0, 0},
      {cSpc, 21, 190000, 0, 10000, -500}, {cEmDia, 31, 1015000, 15000, 0, 750},
      {cAssessoria, 95, 420000, 20000, 0, 1000}};
  for (size_t i = 0; i < 5; ++i) {
    const auto& [cliente, atraso, pago, juros, desconto, comissao] = esperadas[i];
    EXPECT_EQ(linhas[i].CodCli, cliente) << i;
    EXPECT_EQ(linhas[i].Atraso, atraso) << i;
    EXPECT_EQ(linhas[i].Pago.Raw(), pago) << i;
    EXPECT_EQ(linhas[i].Juros.Raw(), juros) << i;
    EXPECT_EQ(linhas[i].Desconto.Raw(), desconto) << i;
    EXPECT_EQ(linhas[i].Comissao.Raw(), comissao) << i;
  }
  EXPECT_TRUE(linhas[1].Spc && !linhas[1].Assessoria);
  EXPECT_EQ(linhas[4].Assessoria, 3);
  const TLinhaRelRecCred& t = linhas[5];
  EXPECT_EQ(t.Tipo, TTipoLinha::Total);
  EXPECT_EQ(t.Pago, Reais(29250));
  EXPECT_EQ(t.Principal, Reais(29000));
  EXPECT_EQ(t.Juros, Reais(350));
  EXPECT_EQ(t.Desconto, Reais(100));
  EXPECT_EQ(t.Pago, t.Principal + t.Juros - t.Desconto);
  EXPECT_EQ(t.Comissao.Raw(), 1250);

  // When discounts are not subtracted, the discount row adds no commission, so the total becomes
  // 0,0750 + 0,1000 = 0,1750.
  TFiltroRelRecCred semSubtrair = Base();
  semSubtrair.SubtraiDescontos = false;
  EXPECT_EQ(Linhas(semSubtrair).back().Comissao.Raw(), 1750) << "a discount then leaves the commission alone";
}

// Each case starts from the base filter, and only data rows are compared, so the total row is
// skipped. The zero payment only appears when PagamentosZerados is set, and it comes last.
TEST_F(ConsultaRecebimentos, FiltrosDeAtrasoRenegociacaoZeradosClasseEPeriodos) {
  struct Caso {
    const char* nome;
    std::function<void(TFiltroRelRecCred&)> ajusta;
    std::vector<int> atrasos;  // the listed payments by their delay
  };
  const Caso casos[] = {
      {"only with interest or discount", [](auto& f) { f.ListaSemJuros = false; }, {21, 31, 95}},
      {"delay 0 to 30, both ends", [](auto& f) { f.AtrasoMin = 0; f.AtrasoMax = 30; }, {0, 11, 21}},
      {"renegotiations whatever the delay",
       [](auto& f) { f.AtrasoMin = 0; f.AtrasoMax = 30; f.RenegociacoesSemAtraso = true; }, {0, 11, 21, 95}},
      {"and payments of zero",
       [](auto& f) { f.AtrasoMin = 0; f.AtrasoMax = 30; f.RenegociacoesSemAtraso = true; f.PagamentosZerados = true; },
       {0, 11, 21, 95, 0}},
      {"SPC or agency", [](auto& f) { f.Classe = TClasseCliente::SpcOuAssessoria; }, {11, 21, 95}},
      {"SPC", [](auto& f) { f.Classe = TClasseCliente::Spc; }, {11, 21}},
      {"outside agencies", [](auto& f) { f.Classe = TClasseCliente::ForaAssessoria; }, {0, 11, 21, 31}},
      {"office's collection", [](auto& f) { f.Classe = TClasseCliente::CobrancaEscritorio; }, {95}},
      {"agency, not SPC", [](auto& f) { f.Classe = TClasseCliente::AssessoriaForaSpc; }, {95}},
      {"not in the office's collection", [](auto& f) { f.Classe = TClasseCliente::ForaCobrancaEscritorio; }, {0, 11, 21, 31}},
      {"sale branch", [](auto& f) { f.FilialVenda = 2; }, {95}},
      {"customer's branch", [](auto& f) { f.FilialCadastro = 1; }, {0, 11, 21, 31}},
      {"due period", [](auto& f) { f.VencIni = Dia.addDays(-40); f.VencFim = Dia.addDays(-31); }, {11, 21, 31}},
      {"sale period", [](auto& f) { f.VendaIni = Dia.addDays(-61); f.VendaFim = Dia.addDays(-61); }, {11, 21}},
      {"empty payment date", [](auto& f) { f.DataIni = QDate(); }, {}},
  };
  for (const Caso& c : casos) {
    TFiltroRelRecCred f = Base();
    c.ajusta(f);
    std::vector<int> atrasos;
    for (const auto& l : Linhas(f))
      if (l.Tipo == TTipoLinha::Dados) atrasos.push_back(l.Atraso);
    EXPECT_EQ(atrasos, c.atrasos) << c.nome;
  }
}

// Abre does not prepare the database, so each test calls Prepara before opening the form.
class FormularioRecebimentos : public FormulariosCredito {
protected:
  TFormRelRecCred* Abre() {
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("RelRecCred")));
    return Aberto<TFormRelRecCred>(QStringLiteral("TFormRelRecCred"));
  }
};

// The defaults are checked first: a minimum delay of -9999, the first two boxes ticked, and the
// first combo item selected. The page is then generated from the typed start date and percentage.
TEST_F(FormularioRecebimentos, DigitaFiltrosEGeraAPagina) {
  Prepara(Dia);
  auto* f = Abre();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditAtraso1->Text(), QStringLiteral("-9999"));
  EXPECT_TRUE(f->CheckBox1->Checked() && f->CheckBox2->Checked() && !f->CheckBox3->Checked());
  EXPECT_EQ(f->ComboBox2->ItemIndex(), 0);
  Redigita(f->EditDatIni, QStringLiteral("010424"));
  Redigita(f->EditPerc1, QStringLiteral("5"));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("RecebCrediario"), QStringLiteral("RecebCrediario.htm"));
}

// With the maximum delay left blank, generating shows the refusal, writes no page, and leaves the
// button enabled for another try.
TEST_F(FormularioRecebimentos, AtrasoEmBrancoRecusadoSemPagina) {
  Prepara(Dia);
  auto* f = Abre();
  ASSERT_TRUE(f);
  Redigita(f->EditAtraso2, QString());
  PressKey(VK_DELETE);
  dialogos.Answer(QStringLiteral("Atraso não informado(a)!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("RecebCrediario"))));
  EXPECT_TRUE(f->BitBtn1->Enabled());
}

}  // namespace
