// Open store credit due in a period, by query and through the form.
#include "credit/UnitContasReceber.h"
#include "formularios_credito.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// Each test runs on the shared test database, filled with credit sales dated around Dia and with
// agreement companies. The queries are checked only through ConsultaContasReceber.
class ConsultaCrediarioAberto : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    // The sales and agreements are written after the base SetUp, because that call prepares the
    // database they go into.
    PreencheCrediario(*this, Dia);
    PreencheConvenios(*this);
  }
  // Collects every row the query passes to the callback, in the order it arrives, including the
  // closing total row. The tests can then check both the order and the last row.
  std::vector<TLinhaContasReceber> Linhas(TFiltroContasReceber f) {
    std::vector<TLinhaContasReceber> linhas;
    ConsultaContasReceber(Banco(), f, [&](const auto& l) { linhas.push_back(l); });
    return linhas;
  }
};

TEST_F(ConsultaCrediarioAberto, ParcelasComSaldoDeVendasValidasETotalDosSaldos) {
  // The period runs from 100 days before Dia to 30 days after it. The three empty fields leave
  // branch, agreement company and seller unfiltered.
  const auto linhas = Linhas({Dia.addDays(-100), Dia.addDays(30), {}, {}, {}});
  // Seven rows: six instalment rows plus the total row.
  ASSERT_EQ(linhas.size(), 7u);
  // Due-date order; paid instalments, the cancelled sale and the cheque sale stay out.
  const std::pair<int, Currency> esperadas[] = {{cAssessoria, pAssessoria}, {cSpc, sSpc1},     {cDevolvido, pDevolvido},
                                                {cUmDia, pUmDia},           {cSpc, pSpc2},     {cEmDia, pEmDia3}};
  // The loop stops at 6 so the total row, at index 6, is checked on its own below.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(linhas[i].CodCli, esperadas[i].first) << i;
    EXPECT_EQ(linhas[i].SaldoP, esperadas[i].second) << i;
  }
  EXPECT_EQ(linhas[1].ValPre, pSpc1) << "a part-paid instalment shows its whole value and its balance";
  EXPECT_EQ(linhas[6].Tipo, TTipoLinha::Total);
  // The total adds balances, not whole values: it takes sSpc1 for the part-paid instalment, not
  // pSpc1.
  EXPECT_EQ(linhas[6].SaldoP, pAssessoria + sSpc1 + pDevolvido + pUmDia + pSpc2 + pEmDia3);
}

TEST_F(ConsultaCrediarioAberto, FiltrosDePeriodoFilialConvenioEVendedor) {
  struct Caso {
    const char* nome;
    TFiltroContasReceber filtro;
    std::vector<int> clientes;
  };
  // cSpc appears twice in some lists, so a customer gets one row per open instalment. The sixth
  // field is the list of the user's group branches, used when the branch is left empty.
  const Caso casos[] = {
      {"both bounds inclusive", {Dia.addDays(-aSpc1), Dia.addDays(-1), {}, {}, {}}, {cSpc, cDevolvido, cUmDia, cSpc}},
      {"sale branch", {Dia.addDays(-100), Dia.addDays(30), 2, {}, {}}, {cAssessoria}},
      {"customer's agreement company", {Dia.addDays(-100), Dia.addDays(30), {}, eParceira, {}}, {cSpc, cSpc}},
      {"company without customers", {Dia.addDays(-100), Dia.addDays(30), {}, eOutra, {}}, {}},
      {"other seller", {Dia.addDays(-100), Dia.addDays(30), {}, {}, QStringLiteral("BIA")}, {}},
      {"empty date", {QDate(), Dia.addDays(30), {}, {}, {}}, {}},
      // A user of a company group with the branch left empty: the group's branches' sales.
      {"group of branch 1", {Dia.addDays(-100), Dia.addDays(30), {}, {}, {}, {1}}, {cSpc, cDevolvido, cUmDia, cSpc, cEmDia}},
      {"group of branches 1 and 2", {Dia.addDays(-100), Dia.addDays(30), {}, {}, {}, {1, 2}},
       {cAssessoria, cSpc, cDevolvido, cUmDia, cSpc, cEmDia}},
      {"group of branch 2", {Dia.addDays(-100), Dia.addDays(30), {}, {}, {}, {2}}, {cAssessoria}},
  };
  for (const Caso& c : casos) {
    const auto linhas = Linhas(c.filtro);
    std::vector<int> clientes;
    for (const auto& l : linhas)
      if (l.Tipo == TTipoLinha::Dados) clientes.push_back(l.CodCli);
    EXPECT_EQ(clientes, c.clientes) << c.nome;
    // Every case must end in a total row, even when no data row matches; an empty result would
    // mean the total was lost.
    ASSERT_FALSE(linhas.empty()) << c.nome;
    EXPECT_EQ(linhas.back().Tipo, TTipoLinha::Total) << c.nome;
  }
}

// Opens the form the way a user does, through the main window's menu entry.
class FormularioCrediarioAberto : public FormulariosCredito {
protected:
  // The window must exist before the menu item can be looked up in it. Returns null when the form
  // did not open, which each test checks with ASSERT_TRUE.
  TFormContasReceber* Abre() {
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("CrediarioAberto1")));
    return Aberto<TFormContasReceber>(QStringLiteral("TFormContasReceber"));
  }
};

TEST_F(FormularioCrediarioAberto, DigitaFiltrosEGeraAPagina) {
  Prepara(Dia);
  auto* f = Abre();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/07/24"));
  EXPECT_TRUE(f->EditFilial->Text().isEmpty());
  EXPECT_TRUE(f->EditEmpConvenPesq->Enabled());
  // Dates are typed as six digits, ddMMyy, so 010424 becomes 01/04/24.
  Redigita(f->EditDatIni, QStringLiteral("010424"));
  Redigita(f->EditDatFim, QStringLiteral("310824"));
  Redigita(f->EditEmpConvenPesq, QString::number(eParceira));
  // BitBtn1 writes the report page, which is then compared with the stored expected page.
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("CrediarioEmAberto"), QStringLiteral("CrediarioEmAberto.htm"));
  EXPECT_TRUE(f->BitBtn1->Enabled());
  // Escape is sent after the report has been generated; the form must stay open.
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(Aberto<TFormContasReceber>(QStringLiteral("TFormContasReceber"))) << "Escape does not close this form";
}

TEST_F(FormularioCrediarioAberto, ConvenioDesligadoPeloParametro) {
  Prepara(Dia);
  // The parameter is set before Abre, so the form finds it already set when it opens. With NAO,
  // the agreement-company edit, combo and label all open disabled.
  l.Parametro(QStringLiteral("CONVENIO NO CREDIARIO"), QStringLiteral("NAO"));
  auto* f = Abre();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->EditEmpConvenPesq->Enabled());
  EXPECT_FALSE(f->ComboEmpConvenPesq->Enabled());
  EXPECT_FALSE(f->LabelConvenio->Enabled());
}

}  // namespace
