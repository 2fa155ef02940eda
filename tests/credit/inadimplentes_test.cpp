// The defaulters desk: corrected values and percentages to the cent, the list
// under each combination of the collection filters, the notes saved on their
// own, and the two reports as written.
#include "credit/CalculosCrediario.h"
#include "credit/UnitGerInadimplentes.h"
#include "formularios_credito.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QRegularExpression>

using namespace crediario;

namespace {

// Each case gives the balance in cents and the expected value in ten-thousandths of a real, so
// 10000 (100,00) growing to 1026700 (102,6700) is a factor of 1.0267. The fixture rows reuse the
// delays, grace days, fine and interest that the shared store-credit fixture is built with, so a
// change to those constants moves these expectations as well.
TEST(ValorCorrigido, MultaEJurosPorDiaDepoisDaCarencia) {
  const struct {
    const char* caso;
    qint64 saldo;  // cents
    int dias, carencia;
    double multa, juros;
    qint64 corrigido;  // ten-thousandths
  } casos[] = {
      {"10 days, 5 grace: 2.666...% gives the factor 1.0267", 10000, 10, 5, 2, 2, 1026700},
      {"exactly the grace days: no fine, no interest", 10000, 5, 5, 2, 2, 1000000},
      {"the product is cut, not rounded: 33.439989", 3333, 10, 0, 0, 1, 334399},
      {"31 days late (fixture): factor 1.0407", 10000, aSpc1, carencia, multa, juros, 1040700},
      {"91 days late on 33,33 (fixture): 36.019731", 3333, aAssessoria, carencia, multa, juros, 360197},
      {"1 day late, inside the grace days (fixture)", 12050, aUmDia, carencia, multa, juros, 1205000},
      {"nothing late", 10000, 0, 0, 2, 2, 1000000},
  };
  // A failing case is reported by its text, so one wrong rule shows up under the name of the case
  // it breaks.
  for (const auto& c : casos)
    EXPECT_EQ(ValorCorrigido(Reais(c.saldo), c.dias, c.carencia, c.multa, c.juros).Raw(), c.corrigido) << c.caso;
}

// Percentages come back as Currency with four decimals and are cut, not rounded. For example,
// 448,83 over 733,83 is 61.162667 %, which is cut to raw 611626 where rounding would give 611627.
// A zero total yields a zero percentage instead of dividing.
TEST(Percentual, ParteSobreTotalCortadoEmQuatroDecimais) {
  EXPECT_EQ(Percentual(Reais(5000), Reais(20000)), Currency(25));
  EXPECT_EQ(Percentual(Reais(100), Reais(300)).Raw(), 333333);
  EXPECT_EQ(Percentual(Reais(44883), Reais(73383)).Raw(), 611626);
  EXPECT_EQ(Percentual(Reais(44883), Currency()), Currency()) << "no period total: 0 %, not a division error";
}

// The shared fixture fills the store-credit sales and instalments relative to Dia before each
// test.
class ListaInadimplentes : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheCrediario(*this, Dia);
  }
  // Lists the period from 200 days before Dia up to Dia, with delays counted from Dia. Codes are
  // collected in the order the query calls back, so a customer with two late instalments appears
  // twice, as in "502 502".
  QStringList Codigos(TFiltroInadimplentes f) {
    f.DataIni = Dia.addDays(-200);
    f.DataFim = Dia;
    f.Referencia = Dia;
    QStringList r;
    ConsultaInadimplentes(Banco(), f, [&](const TLinhaInadimplente& l) { r << QString::number(l.Codigo); });
    return r;
  }
};

// Each case starts from a default filter, where every box is ticked except the one for customers
// the agency returned. It then changes one or two fields and compares the customer codes in
// listing order.
TEST_F(ListaInadimplentes, CadaCombinacaoDosFiltrosDeCobranca) {
  const struct {
    const char* caso;
    std::function<void(TFiltroInadimplentes&)> ajuste;
    const char* codigos;
  } casos[] = {
      {"every box but the returned ones: the agency's returned customer is left out", [](auto&) {},
       "502 502 503 503 504"},
      {"with the returned ones", [](auto& f) { f.DevAssessoria = true; }, "502 502 503 503 504 505"},
      {"only in SPC", [](auto& f) { f.ForaSpc = false; }, "503 503"},
      {"only at an agency", [](auto& f) { f.ForaAssessoria = false; }, "504"},
      {"never at an agency, or returned", [](auto& f) { f.EmAssessoria = false, f.DevAssessoria = true; },
       "502 502 503 503 505"},
      {"only in the office's collection", [](auto& f) { f.ForaEscritorio = false; }, "504"},
      {"customers of branch 2", [](auto& f) { f.Filial = 2; }, "504"},
      {"a company group of branch 2", [](auto& f) { f.FiliaisGrupo = {2}; }, "504"},
      {"a company group without branches", [](auto& f) { f.FiliaisGrupo = {-1}; }, ""},
      {"by due date", [](auto& f) { f.Ordem = 1; }, "504 503 502 502 503"},
  };
  // A fresh filter for each case keeps one case's adjustment from leaking into the next.
  for (const auto& c : casos) {
    TFiltroInadimplentes f;
    c.ajuste(f);
    EXPECT_EQ(Codigos(f).join(QLatin1Char(' ')), QLatin1String(c.codigos)) << c.caso;
  }
  // Unticking both boxes of a pair leaves nothing to list, so the filter is refused with the
  // message the form shows. Resetting with {} between the two checks keeps the SPC refusal from
  // hiding the office/agency one.
  TFiltroInadimplentes f;
  f.NoSpc = f.ForaSpc = false;
  EXPECT_EQ(RecusaFiltroInadimplentes(f), QStringLiteral("Opções Inválidas para SPC!"));
  f = {};
  f.NoEscritorio = f.ForaEscritorio = false;
  f.EmAssessoria = f.ForaAssessoria = false;
  EXPECT_EQ(RecusaFiltroInadimplentes(f), QStringLiteral("Opções Inválidas para Cobrança no Escritório!"));
}

// Every delay is counted from Referencia, not from the period's end. Moving the reference 10 days
// past Dia therefore adds 10 to each row.
TEST_F(ListaInadimplentes, AtrasoContaDaDataDeTrabalhoEOTotalDoPeriodoSoCrediarioValido) {
  TFiltroInadimplentes f;
  f.DataIni = Dia.addDays(-200);
  f.DataFim = Dia;
  f.Referencia = Dia.addDays(10);
  std::vector<int> atrasos;
  ConsultaInadimplentes(Banco(), f, [&](const TLinhaInadimplente& l) { atrasos.push_back(l.Atraso); });
  EXPECT_EQ(atrasos, (std::vector<int>{10 + 10, aUmDia + 10, aSpc1 + 10, aSpc2 + 10, aAssessoria + 10}));
  // The period total sums every instalment due in the period, the ones paid on time included. It
  // uses the same branch or company-group restriction as the list, and it is zero for a day with
  // no instalments.
  EXPECT_EQ(TotalPeriodoCrediario(Banco(), f), pEmDia1 + pEmDia2 + pUmDia + pSpc1 + pSpc2 + pAssessoria + pDevolvido);
  f.Filial = 2;
  EXPECT_EQ(TotalPeriodoCrediario(Banco(), f), pAssessoria);
  f.Filial.reset();
  f.FiliaisGrupo = {2};
  EXPECT_EQ(TotalPeriodoCrediario(Banco(), f), pAssessoria) << "the group's branches, as the list has them";
  f.DataIni = f.DataFim = Dia.addDays(5);
  EXPECT_EQ(TotalPeriodoCrediario(Banco(), f), Currency());
}

// Opening goes through the main window's menu entry, the same way a user would.
class FormInadimplentes : public FormulariosCredito {
protected:
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
  // void. Callers must still check the returned pointer.
  TFormGerInadimplentes* Abre() {
    Prepara(Dia);
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("GerInadimplentes")));
    auto* f = Aberto<TFormGerInadimplentes>(QStringLiteral("TFormGerInadimplentes"));
    EXPECT_TRUE(f);
    return f;
  }
};

// With the parameter empty, the form opens with no spacer rows. The day fields and the date fields
// follow each other: a delay of 30 moves the start to 15/06/24. After a refresh over
// 15/01/24–15/07/24, the delay field shows 182, the days between those dates in 2024.
TEST_F(FormInadimplentes, DatasEDiasAndamJuntosEOsRelatoriosSoDepoisDeAtualizar) {
  l.Parametro(QStringLiteral("ESPACO RELATORIO INADIMPLENTES"), QString());
  TFormGerInadimplentes* f = Abre();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EspacoRelatorio, 0) << "an empty parameter opens the form without spacer rows";
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/07/24"));
  EXPECT_TRUE(f->EditFilial->Text().isEmpty());
  EXPECT_FALSE(f->BitBtn2->Enabled());
  Redigita(f->EditAtraso2, QStringLiteral("30"));
  Redigita(f->EditAtraso1, QStringLiteral("0"));
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/06/24")) << "30 days back";
  Redigita(f->EditDatIni, QStringLiteral("150124"));
  Redigita(f->EditDatFim, QStringLiteral("150724"));
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->EditAtraso2->Value(), 182);
  EXPECT_TRUE(f->BitBtn2->Enabled());
  EXPECT_EQ(f->EditTotal->Text(), QStringLiteral("448,83"));
  Redigita(f->EditDatIni, QStringLiteral("150124"));
  EXPECT_FALSE(f->BitBtn2->Enabled()) << "entering a date disables the reports until the next refresh";

  // With both SPC boxes off, refreshing shows the refusal and stops before any query is opened.
  // The summary report stays disabled.
  f->CheckBoxNoSPC->SetChecked(false);
  f->CheckBoxForaSPC->SetChecked(false);
  dialogos.Answer(QStringLiteral("Opções Inválidas para SPC!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(f->IBQueryTrab->Active());
  EXPECT_FALSE(f->BitBtn4->Enabled());
}

// Notes typed on one row are written and committed at once by BitBtn3. The grid is then back on
// the same row, and the customer's other row shows the same note, because notes belong to the
// customer and not to the instalment.
TEST_F(FormInadimplentes, NotasGravadasNumaTransacaoPropriaValemParaTodasAsLinhasDoCliente) {
  TFormGerInadimplentes* f = Abre();
  ASSERT_TRUE(f);
  Redigita(f->EditDatIni, QStringLiteral("150124"));
  ClicaBotao(f->BitBtn1);
  ASSERT_TRUE(f->IBQueryTrab->Locate(QStringLiteral("CODIGO"), cSpc));
  Redigita(f->EditObsPri, QStringLiteral("LIGOU <HOJE>"));
  // The eighth note field, index 7, is stored in column obs8.
  Redigita(f->EditObs[7], QStringLiteral("OITAVA"));
  EXPECT_TRUE(f->ObservacoesAlteradas);
  ClicaBotao(f->BitBtn3);
  EXPECT_FALSE(f->ObservacoesAlteradas);
  // Confirmadas only sees committed data, so this proves the notes were committed and not merely
  // posted. The untouched second note reads back as an empty string.
  EXPECT_EQ(Confirmadas(QStringLiteral("select obspri, obspri2, obs8 from clientes where codigo = 503")),
            (QList<QStringList>{{"LIGOU <HOJE>", "", "OITAVA"}}))
      << "committed at once, an empty note stored as an empty text";
  EXPECT_EQ(f->IBQueryTrab->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), cSpc) << "back on the same row";
  f->IBQueryTrab->Next();
  EXPECT_EQ(f->IBQueryTrab->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), cSpc);
  EXPECT_EQ(f->EditObsPri->Text(), QStringLiteral("LIGOU <HOJE>"));
}

// The spacer parameter set to "1" is read when the form opens. The full report and the summary are
// then compared with the expected pages, with addresses ticked.
TEST_F(FormInadimplentes, RelatorioCompletoPorNomeEResumo) {
  l.Parametro(QStringLiteral("ESPACO RELATORIO INADIMPLENTES"), QStringLiteral("1"));
  TFormGerInadimplentes* f = Abre();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EspacoRelatorio, 1);
  Redigita(f->EditDatIni, QStringLiteral("150124"));
  f->CheckBoxEnder->SetChecked(true);
  ClicaBotao(f->BitBtn1);
  ClicaBotao(f->BitBtn2);
  ComparaComEsperado(QStringLiteral("Inadimplentes"), QStringLiteral("Inadimplentes.htm"));
  ClicaBotao(f->BitBtn4);
  ComparaComEsperado(QStringLiteral("Inadimplentes"), QStringLiteral("Inadimplentes-Resumo.htm"));

  // Index 1 is the due-date order. In that order there are no per-customer subtotals, and a
  // customer with instalments in two due-date blocks is printed in both.
  f->ComboBox1->SetItemIndex(1);
  ClicaBotao(f->BitBtn1);
  ClicaBotao(f->BitBtn2);
  QFile pagina(Pagina(QStringLiteral("Inadimplentes")));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  const QByteArray html = pagina.readAll();
  EXPECT_FALSE(html.contains("Total do Cliente:")) << "customer subtotals only in the order by name";
  EXPECT_EQ(html.count(">503-DANIEL NO SPC"), 2) << "the same customer in two blocks by due date";
}

// A payment posted after the list was loaded changes neither the page nor its
// total: both reports print the rows and the total on the screen.
TEST_F(FormInadimplentes, RelatoriosImprimemAListaDaTelaMesmoComPagamentoDepois) {
  // The list and its total of 448,83 are loaded first, and only then is the agency customer's
  // instalment settled.
  TFormGerInadimplentes* f = Abre();
  ASSERT_TRUE(f);
  Redigita(f->EditDatIni, QStringLiteral("150124"));
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(f->EditTotal->Text(), QStringLiteral("448,83"));
  ASSERT_TRUE(f->IBQueryTrab->Locate(QStringLiteral("CODIGO"), cAssessoria));

  // The settlement is checked in the database first, so the assertions that follow can only pass
  // if both reports print the loaded rows.
  PagaParcela(vAssessoria, 1, pAssessoria, cAssessoria);
  ASSERT_EQ(Confirmadas(QStringLiteral("select count(*) from parcvend where nrseq = 9004 and datqui is null")),
            (QList<QStringList>{{"0"}}))
      << "the instalment is settled in the database";

  auto pagina = [this] {
    QFile a(Pagina(QStringLiteral("Inadimplentes")));
    return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
  };
  ClicaBotao(f->BitBtn2);
  QString html = pagina();
  EXPECT_TRUE(html.contains(QStringLiteral(">504-EDUARDA ASSESSORIA"))) << "the paid customer is still on the screen";
  // The page's grand total must equal the text of the total on screen.
  EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("Total Geral: R\\$ +") + f->EditTotal->Text() + QStringLiteral("\\s"))))
      << "the grid's total";
  ClicaBotao(f->BitBtn4);
  html = pagina();
  EXPECT_TRUE(html.contains(QStringLiteral(">504-EDUARDA ASSESSORIA")));
  EXPECT_EQ(f->EditTotal->Text(), QStringLiteral("448,83"));
}

}  // namespace
