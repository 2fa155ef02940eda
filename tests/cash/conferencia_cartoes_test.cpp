// Card-sales checking as the office uses it: a day's summary of one branch
// and card company beside the card sales, the company's default fees, the
// differences, the confirmation, the sale detail, the expected credits and
// their marks, the three pages, and the rebuild of a period's summaries.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "cash/ConsultasCartoes.h"
#include "cash/UnitConferCartoes.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/UnitDataModule1.h"
#include "vcl/ComCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <stdexcept>

namespace {

// Builds a Currency from a whole number of cents, since FromRaw counts hundredths of a cent;
// Reais(5000) is 50.00, the same 50 the form shows for VISA's debit sales.
Currency Reais(qint64 centavos) { return Currency::FromRaw(centavos * 100); }

// Branch 1 on 05/03/24, VISA (1, up to 12 instalments) and MASTER (2, up
// to 3): debit sales (one with two VISA debit cards), a cancelled one,
// credit sales at once, in 3 and in 12 instalments (a sale with two credit
// cards), a credit without instalment count, a debit receipt; branch 2
// and the next day have sales of their own.
const char* const fixture[] = {
    "insert into empcartao (codigo, nomfan, maxpar, taxdeb, pradeb, taxcre1x, pracre1x, taxcre3x, pracre3x, "
    "pracre3xd, taxcre12x, pracre12x, pracre12xd) values (1, 'VISA', 12, 2, 1, 3, 30, 4, 30, 30, 5, 30, 30)",
    "insert into empcartao (codigo, nomfan, maxpar, taxdeb, pradeb, taxcre3x, pracre3x, pracre3xd) "
    "values (2, 'MASTER', 3, 1.5, 2, 4.5, 28, 31)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcardeb, empcardeb, pagcardeb2, "
    "empcardeb2) values (301, 1, 1, '2024-03-05', '09:00:00', 1, 50, 50, 40.10, 1, 9.90, 1)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcarcre, empcarcre, qtdparcc) "
    "values (302, 1, 1, '2024-03-05', '10:00:00', 1, 100, 100, 100, 1, 1)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcarcre, empcarcre, qtdparcc, "
    "pagcarcre2, empcarcre2, qtdparcc2) values (303, 1, 1, '2024-03-05', '11:00:00', 1, 720, 720, 120, 1, 3, "
    "600.01, 1, 12)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcarcre, empcarcre, qtdparcc, "
    "pagcardeb, empcardeb) values (304, 1, 1, '2024-03-05', '12:00:00', 1, 105, 105, 90, 2, 3, 15, 2)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcardeb, empcardeb, situac) "
    "values (305, 1, 1, '2024-03-05', '13:00:00', 1, 999, 999, 999, 1, 'C')",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcarcre, empcarcre, qtdparcc) "
    "values (306, 1, 1, '2024-03-05', '14:00:00', 1, 50, 50, 50, 1, 0)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcarcre, empcarcre, qtdparcc) "
    "values (307, 2, 1, '2024-03-05', '09:30:00', 1, 240, 240, 240, 1, 12)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, valbru, valliq, pagcardeb, empcardeb) "
    "values (308, 1, 1, '2024-03-06', '09:00:00', 1, 10, 10, 10, 1)",
    "insert into recpre (nrseq, forpag, datrec, hora, filrec, cairec, codcli, pagcardeb, empcardeb) "
    "values (401, 'Credia', '2024-03-05', '16:00:00', 1, 1, 1, 25, 1)",
};

// This is the fixture's day for branch 1, and SetUp sets the system date to the same day as
// 05/03/24.
const QDate dia(2024, 3, 5);

class ConferenciaCartoes : public ::testing::Test {
protected:
  void SetUp() override {
    QStringList sql;
    for (const char* s : fixture) sql << QString::fromUtf8(s);
    l.a.Sql(sql);
    FormBib->DataSistema = QStringLiteral("05/03/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    // tr is the transaction that the direct calls to ConsultaSistemaCartao and
    // ReconstroiResumosCartao receive alongside the database.
    tr.SetDefaultDatabase(DataModule1->IBDatabase1);
  }
  void TearDown() override {
    // A test that stops midway may leave tr open; rolling it back keeps its writes out of later
    // checks before the forms are freed and ApagaFormularios runs for TFormConferCartoes.
    if (tr.InTransaction()) tr.Rollback();
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormConferCartoes")});
  }

  TFormConferCartoes* Form() {
    auto* f = NewForm<TFormConferCartoes>(Application);
    ShowAndActivate(f);
    return f;
  }
  // Loads the day of a branch and company with "OK".
  TFormConferCartoes* Carrega(int empresa, const QString& filial = QStringLiteral("1")) {
    TFormConferCartoes* f = Form();
    Redigita(f->EditFilial, filial);
    // The company is chosen by position, so empresa 1 is item 0; this holds while the list shows
    // VISA then MASTER, the fixture's codes 1 and 2.
    EscolheNaLista(f->ComboEmpCartaoPesq, empresa - 1);
    ClicaBotao(f->BitBtnOK);
    return f;
  }
  // Queries go through l.a.Banco(), a different handle from Banco(), which is the DataModule1
  // database the form works on.
  QList<QStringList> Linhas(const QString& sql) { return LinhasConfirmadas(l.a.Banco(), sql); }
  TIBDatabase* Banco() { return DataModule1->IBDatabase1; }

  // Example: Pagina("ResumoCartoes") is the program directory plus /html/ResumoCartoes.htm, and
  // ComparaComEsperado checks it against the file of the same name under tests/cash/esperado.
  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }
  void ComparaComEsperado(const QString& nome) {
    EXPECT_TRUE(PaginaIgualEsperada(Pagina(nome), QStringLiteral("tests/cash/esperado/") + nome + QStringLiteral(".htm")));
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TIBTransaction tr;
};

TEST_F(ConferenciaCartoes, SistemaDoDiaPorCartaoEParcelas) {
  // For VISA in branch 1, sale 301 gives debit sales of 40.10 + 9.90 and receipt 401 adds 25.00,
  // so Debito is 75.00.
  const SistemaCartao visa = ConsultaSistemaCartao(Banco(), &tr, 1, dia, 1);
  // Both debit cards of sale 301 count; the cancelled sale does not.
  EXPECT_EQ(visa.debVendas, Reais(5000));
  EXPECT_EQ(visa.qtdVendasDeb, 2);
  EXPECT_EQ(visa.debRecebimentos, Reais(2500));
  EXPECT_EQ(visa.qtdRecebimentosDeb, 1);
  EXPECT_EQ(visa.Debito(), Reais(7500));
  // Slot n-1 holds credit in n instalments: sale 302 puts 100.00 in 1x, and sale 303's two cards
  // put 120.00 in 3x and 600.01 in 12x.
  std::array<Currency, MaxParcelasCartao> credito{};
  credito[0] = Reais(10000);
  credito[2] = Reais(12000);
  credito[11] = Reais(60001);  // the credit without instalment count is left out
  EXPECT_EQ(visa.credito, credito);
  EXPECT_EQ(visa.qtdCredito[0] + visa.qtdCredito[2] + visa.qtdCredito[11], 3);
  // The total is 75.00 + 100.00 + 120.00 + 600.01 = 895.01.
  EXPECT_EQ(visa.Total(), Reais(7500 + 10000 + 12000 + 60001));
  EXPECT_EQ(visa.QtdTotal(), 5);

  // MASTER has only sale 304, with 15.00 debit and 90.00 in 3 instalments; branch 2's VISA sale
  // 307 is 240.00 in 12.
  const SistemaCartao master = ConsultaSistemaCartao(Banco(), &tr, 1, dia, 2);
  EXPECT_EQ(master.Debito(), Reais(1500));
  EXPECT_EQ(master.credito[2], Reais(9000));
  EXPECT_EQ(master.Total(), Reais(10500));
  EXPECT_EQ(ConsultaSistemaCartao(Banco(), &tr, 2, dia, 1).credito[11], Reais(24000));
}

TEST_F(ConferenciaCartoes, DiferencasPorLinhaIgnoramParcelasAcimaDoMaximo) {
  SistemaCartao s;
  s.debVendas = Reais(5000);
  s.credito[2] = Reais(9000);
  s.credito[5] = Reais(700);  // above MAXPAR 3
  ResumoCartao r;
  r.valdeb = Reais(4990);
  r.valcre[2] = Reais(9010);
  r.valcre[7] = Reais(100);  // typed above MAXPAR: stored, never compared
  // Only slots below the maximum are compared, so with 3 that is slots 0 to 2. Each difference is
  // summary minus system: debit is 49.90 − 50.00 = −0.10 and slot 2 is 90.10 − 90.00 = +0.10.
  const ComparacaoCartao c = ComparaResumo(r, s, 3);
  EXPECT_EQ(c.difDebito, Reais(-10));
  EXPECT_EQ(c.difCredito[2], Reais(10));
  EXPECT_EQ(c.difCredito[5], Currency());
  EXPECT_EQ(c.difCredito[7], Currency());
  // The summary total adds only the compared columns, 49.90 + 90.10 = 140.00, leaving out slot 7's
  // 1.00. difTotal subtracts the whole system total of 147.00, which includes slot 5's 7.00,
  // giving −7.00.
  EXPECT_EQ(c.resumoTotal, Reais(4990 + 9010));
  EXPECT_EQ(c.difTotal, Reais(4990 + 9010 - 5000 - 9000 - 700));
  // A company without MAXPAR compares only the debit.
  EXPECT_EQ(ComparaResumo(r, s, 0).resumoTotal, Reais(4990));
}

TEST_F(ConferenciaCartoes, OkSemResumoTrazTaxasPadraoEConfirmarGravaSoOResumo) {
  // Loading VISA for branch 1 fills the system side from the fixture: 50 + 25 debit, 600.01 in
  // 12x, and 895.01 in all with a count of 5.
  TFormConferCartoes* f = Carrega(1);
  ASSERT_TRUE(f->PageControl2->Visible());
  EXPECT_DOUBLE_EQ(f->EditSistDebVen->Value(), 50);
  EXPECT_DOUBLE_EQ(f->EditSistDebRec->Value(), 25);
  EXPECT_DOUBLE_EQ(f->EditSistDeb->Value(), 75);
  EXPECT_EQ(f->EditQVDeb->AsInteger(), 2);
  EXPECT_EQ(f->EditQPDeb->AsInteger(), 1);
  EXPECT_DOUBLE_EQ(f->EditSistCred[11]->Value(), 600.01);
  EXPECT_DOUBLE_EQ(f->EditSistTot->Value(), 895.01);
  EXPECT_EQ(f->EditQVTot->AsInteger(), 5);
  // A new summary: zero values and the company's fees and terms.
  EXPECT_DOUBLE_EQ(f->EditResDeb->Value(), 0);
  // With no stored summary every summary field is 0, so each difference is minus the system value:
  // −75 for debit, −120 for 3x and −895.01 overall.
  EXPECT_DOUBLE_EQ(f->EditDifDeb->Value(), -75);
  EXPECT_DOUBLE_EQ(f->EditDifCred[2]->Value(), -120);
  EXPECT_DOUBLE_EQ(f->EditDifTot->Value(), -895.01);
  // Fees and terms come from VISA's empcartao row: a debit fee of 2, and 30, 30 and 5 for the 12x
  // columns shown in slot 11.
  EXPECT_DOUBLE_EQ(f->EditTaxDeb->Value(), 2);
  EXPECT_EQ(f->EditPraCred[11]->AsInteger(), 30);
  EXPECT_EQ(f->EditPraCredD[11]->AsInteger(), 30);
  EXPECT_DOUBLE_EQ(f->EditTaxCred[11]->Value(), 5);
  EXPECT_TRUE(Linhas(QStringLiteral("select * from resvencar")).isEmpty()) << "loading stores nothing";

  MostraAbaDe(f->EditTaxDeb);
  // BitBtnTaxasPadrao puts the typed fee back to the company's 2.
  Redigita(f->EditTaxDeb, QStringLiteral("9"));
  MostraAbaDe(f->BitBtnTaxasPadrao);
  ClicaBotao(f->BitBtnTaxasPadrao);
  EXPECT_DOUBLE_EQ(f->EditTaxDeb->Value(), 2);

  // Something another form left pending on the shared transaction.
  if (!DataModule1->IBTransaction1->InTransaction()) DataModule1->IBTransaction1->StartTransaction();
  ExecutaNaConexao(DataModule1->IBDatabase1,
                   QStringLiteral("insert into empcartao (codigo, nomfan) values (9, 'PENDENTE')"));

  MostraAbaDe(f->BitBtnSistemaResumo);
  // BitBtnSistemaResumo copies the system figures into the summary fields, and the differences
  // keep their old values until a confirmation.
  ClicaBotao(f->BitBtnSistemaResumo);
  EXPECT_DOUBLE_EQ(f->EditResDeb->Value(), 75);
  EXPECT_DOUBLE_EQ(f->EditDifDeb->Value(), -75) << "the copy does not recompute";
  Redigita(f->EditResCred[0], QStringLiteral("99,99"));  // the company's figure differs by a cent
  MostraAbaDe(f->EditTaxCred[0]);  // and a fee typed on the other page
  Redigita(f->EditTaxCred[0], QStringLiteral("3,25"));
  MostraAbaDe(f->BitBtn1);
  // BitBtn1 confirms: it recomputes the differences (99.99 − 100.00 = −0.01 for 1x, 75 − 75 = 0
  // for debit) and stores one resvencar row with the typed 3,25 fee and the company's 12x terms.
  // Values come back with a decimal comma.
  ClicaBotao(f->BitBtn1);
  EXPECT_DOUBLE_EQ(f->EditDifCred[0]->Value(), -0.01);
  EXPECT_DOUBLE_EQ(f->EditDifDeb->Value(), 0);
  EXPECT_DOUBLE_EQ(f->EditDifTot->Value(), -0.01);
  EXPECT_EQ(Linhas(QStringLiteral("select filial, data, empcartao, valdeb, valcre1x, valcre3x, valcre12x, taxdeb, "
                                  "taxcre1x, pracre12x, pracre12xd from resvencar")),
            (QList<QStringList>{{"1", "05/03/24", "1", "75", "99,99", "120", "600,01", "2", "3,25", "30", "30"}}));
  DataModule1->IBTransaction1->Rollback();
  EXPECT_TRUE(Linhas(QStringLiteral("select * from empcartao where codigo = 9")).isEmpty())
      << "the confirmation commits only the summary";

  // Loading again shows the stored summary and a change replaces it.
  f = Carrega(1);
  EXPECT_DOUBLE_EQ(f->EditResCred[0]->Value(), 99.99);
  EXPECT_DOUBLE_EQ(f->EditTaxCred[0]->Value(), 3.25);
  Redigita(f->EditResDeb, QStringLiteral("70"));
  ClicaBotao(f->BitBtnConfirmaResumo);
  EXPECT_DOUBLE_EQ(f->EditDifDeb->Value(), -5);
  EXPECT_EQ(Linhas(QStringLiteral("select count(*), max(valdeb) from resvencar")), (QList<QStringList>{{"1", "70"}}));
}

TEST_F(ConferenciaCartoes, AbrePeloMenu) {
  // Opens the window through the main window's ConferenciaCartao menu item, then looks among all
  // open forms for one of class TFormConferCartoes.
  EscolheNoMenu(l.CriaJanela()->ConferenciaCartao);
  bool aberto = false;
  for (int i = 0; i < Screen->FormCount(); ++i)
    aberto = aberto || Screen->Forms(i)->ClassName() == QLatin1String("TFormConferCartoes");
  EXPECT_TRUE(aberto);
}

TEST_F(ConferenciaCartoes, FilialOuCartaoInvalidoNaoCarrega) {
  // An empty branch makes the load fail with the "Dados Inválidos!" box, answered with OK; the
  // pages stay hidden and that box is the only one shown.
  dialogos.Answer(QStringLiteral("Dados Inválidos!"), IDOK);
  TFormConferCartoes* f = Carrega(1, QString());
  EXPECT_FALSE(f->PageControl2->Visible());
  EXPECT_EQ(dialogos.Boxes().size(), 1u);
}

TEST_F(ConferenciaCartoes, DetalhamentoDoDiaDaUltimaCarga) {
  TFormConferCartoes* f = Carrega(1);
  // Another company chosen after the load, on the credits page (the
  // company is one choice for the whole form); then back to the detail.
  MostraAbaDe(f->ComboCartaoCre);
  // Choosing item 1 in ComboCartaoCre also moves ComboEmpCartaoPesq, yet the detail grid still
  // lists the VISA sales from the load.
  EscolheNaLista(f->ComboCartaoCre, 1);
  ASSERT_EQ(f->ComboEmpCartaoPesq->ItemIndex(), 1);
  MostraAbaDe(f->GridDetalhamento);
  QList<QStringList> linhas;
  // Row 0 holds headings; columns 0 to 4 are time, customer, value, type and instalments.
  for (int r = 1; r < f->GridDetalhamento->RowCount(); ++r) {
    QStringList c;
    for (int k = 0; k < 5; ++k) c << f->GridDetalhamento->Cells(k, r);
    linhas << c;
  }
  // Each card gets its own row, so sale 301 gives two DV rows and 303 two CV rows, and within
  // 09:00 the 9,90 row comes first. Sale 306 appears with 0 instalments, the cancelled 305 and
  // MASTER's 304 are absent, and receipt 401 is a DR row.
  EXPECT_EQ(linhas, (QList<QStringList>{{"09:00:00", "Ao Consumidor", "9,90", "DV", "1"},
                                        {"09:00:00", "Ao Consumidor", "40,10", "DV", "1"},
                                        {"10:00:00", "Ao Consumidor", "100,00", "CV", "1"},
                                        {"11:00:00", "Ao Consumidor", "120,00", "CV", "3"},
                                        {"11:00:00", "Ao Consumidor", "600,01", "CV", "12"},
                                        {"14:00:00", "Ao Consumidor", "50,00", "CV", "0"},
                                        {"16:00:00", "Ao Consumidor", "25,00", "DR", "1"}}));
}

// The base procedure behind the expected credits.
TEST_F(ConferenciaCartoes, CreditosPrevistosSomamOLiquidoEmNParcelas) {
  // Reading the cases, the arguments are value, date, days to the first credit, days between later
  // credits, fee percent and instalment count. 600.01 less 5% is 570.0095, expected as 570,01; 30
  // days after 05/03/24 is 04/04/24, and 11 steps of 30 days after that is 28/02/25.
  const struct {
    const char* args;
    int parcelas;
    const char* liquido;
    const char* primeira;
    const char* ultima;
  } casos[] = {
      {"100, '2024-03-05', 30, 0, 3, 1", 1, "97", "04/04/24", "04/04/24"},
      {"100, '2024-03-05', 30, 31, 0, 3", 3, "100", "04/04/24", "05/06/24"},
      {"600.01, '2024-03-05', 30, 30, 5, 12", 12, "570,01", "04/04/24", "28/02/25"},
  };
  for (const auto& c : casos) {
    QList<QStringList> l = Linhas(QStringLiteral("select pp, qp, datcre, valcre from proc_lancto_cartao(%1)")
                                             .arg(QLatin1String(c.args)));
    // Each row is one instalment: pp counts from 1 to n and qp repeats n.
    ASSERT_EQ(l.size(), c.parcelas) << c.args;
    Currency soma;
    for (int i = 0; i < l.size(); ++i) {
      EXPECT_EQ(l[i][0], QString::number(i + 1));
      EXPECT_EQ(l[i][1], QString::number(c.parcelas));
      soma += Currency::FromDouble(l[i][3].replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    EXPECT_EQ(soma, Currency::FromDouble(QString::fromLatin1(c.liquido).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()))
        << c.args;
    EXPECT_EQ(l.first()[2], QLatin1String(c.primeira)) << c.args;
    EXPECT_EQ(l.last()[2], QLatin1String(c.ultima)) << c.args;
  }
}

TEST_F(ConferenciaCartoes, CreditosComFiltroDeTipoTotalEMarcaGravada) {
  // The summary is confirmed first, with the system figures and VISA's default fees; 300424 is
  // typed as day, month and year, giving 30/04/24.
  TFormConferCartoes* f = Carrega(1);
  ClicaBotao(f->BitBtnSistemaResumo);
  ClicaBotao(f->BitBtnConfirmaResumo);
  MostraAbaDe(f->EditDataCre2);
  Redigita(f->EditDataCre2, QStringLiteral("300424"));
  ClicaBotao(f->BitBtn2);
  ASSERT_TRUE(f->PageControl3->Visible());
  // By April: 75.00 at 2% the next day, 100 at 3% after 30 days, and the
  // first of 120 at 4% in 3 and of 600.01 at 5% in 12 (the next ones fall
  // in May).
  const ListaCreditosCartao& todos = f->Creditos;
  ASSERT_EQ(todos.creditos.size(), 4);
  EXPECT_EQ(todos.creditos[0].tipo, QStringLiteral("DB"));
  // 75.00 at 2% is 73.50; 100 at 3% is 97.00; 120 less 4% is 115.20, or 38.40 per instalment; and
  // 570.01 over 12 is 47.50. Together they make 256.40, and sale 306's 50.00 yields no credit.
  EXPECT_EQ(todos.creditos[0].valcre, Reais(7350));
  EXPECT_EQ(todos.total, Reais(7350 + 9700 + 3840 + 4750));
  EXPECT_DOUBLE_EQ(f->EditTotalX->Value(), 256.40);

  // As the totals show, item 1 of ComboBoxTipo keeps only the debit credit and item 2 only the
  // three credit ones.
  EscolheNaLista(f->ComboBoxTipo, 1);
  ClicaBotao(f->BitBtn2);
  ASSERT_EQ(f->Creditos.creditos.size(), 1);
  EXPECT_EQ(f->Creditos.total, Reais(7350));
  EscolheNaLista(f->ComboBoxTipo, 2);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(f->Creditos.total, Reais(9700 + 3840 + 4750));

  // The debit credit's mark, turned over twice.
  EscolheNaLista(f->ComboBoxTipo, 1);
  ClicaBotao(f->BitBtn2);
  // Clicking column 8 of row 1 marks it S and writes a confer_cartoes row at once, with no
  // separate confirming step.
  ClicaLinhaGrade(f->GridCreditos, 1, 8);
  EXPECT_EQ(f->GridCreditos->Cells(8, 1), QStringLiteral("S"));
  const QString marca = QStringLiteral("select tipo, parcela, conferido from confer_cartoes");
  EXPECT_EQ(Linhas(marca), (QList<QStringList>{{"DB", "1", "S"}}));
  EscolheNaLista(f->ComboBoxTipo, 0);
  // ComboBoxConfer item 2 with all types lists only the marked credit; a second click on it writes
  // a blank mark.
  EscolheNaLista(f->ComboBoxConfer, 2);
  ClicaBotao(f->BitBtn2);
  ASSERT_EQ(f->Creditos.creditos.size(), 1);
  EXPECT_EQ(f->Creditos.creditos[0].tipo, QStringLiteral("DB"));
  ClicaLinhaGrade(f->GridCreditos, 1, 8);
  EXPECT_EQ(Linhas(marca), (QList<QStringList>{{"DB", "1", " "}}));
  EscolheNaLista(f->ComboBoxConfer, 1);  // a blank mark is still to be checked
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(f->Creditos.creditos.size(), 4);
}

TEST_F(ConferenciaCartoes, PaginasDeResumoConferenciaETotalizacao) {
  // The three HTML pages go to the program's html folder and are compared with stored copies: the
  // summary after confirming, the credits up to 30/04/24, and the totalling with 310324 in
  // EditDatTotVen2 and CheckBox1 on.
  TFormConferCartoes* f = Carrega(1);
  ClicaBotao(f->BitBtnSistemaResumo);
  Redigita(f->EditResCred[0], QStringLiteral("99,99"));
  ClicaBotao(f->BitBtnConfirmaResumo);
  ClicaBotao(f->BitBtnImprimirResumo);
  ComparaComEsperado(QStringLiteral("ResumoCartoes"));

  MostraAbaDe(f->EditDataCre2);
  Redigita(f->EditDataCre2, QStringLiteral("300424"));
  ClicaBotao(f->BitBtn2);
  ClicaBotao(f->BitBtnImprimirConferencia);
  ComparaComEsperado(QStringLiteral("ConferenciaCartoes"));

  MostraAbaDe(f->EditDatTotVen2);
  Redigita(f->EditDatTotVen2, QStringLiteral("310324"));
  MarcaCaixa(f->CheckBox1, true);
  ClicaBotao(f->BitBtnRelTotVen);
  ComparaComEsperado(QStringLiteral("TotalizacaoResumosCartoes"));
}

// The day loaded on a 1024x768 screen: the window on it, and each page of
// the summary shows its column headings and at least five of its rows.
TEST_F(ConferenciaCartoes, ResumoMostraTitulosECincoLinhasEm1024x768) {
  // With the screen set to 1024x768, the window plus 30 px of height must fit on it.
  Screen->SetSizeForTests(QSize(1024, 768));
  TFormConferCartoes* f = Form();
  Redigita(f->EditFilial, QStringLiteral("1"));
  // Here VISA is picked by its text, not by position as Carrega does.
  EscolheNaLista(f->ComboEmpCartaoPesq, QStringLiteral("VISA"));
  ClicaBotao(f->BitBtnOK);
  QApplication::processEvents();
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(f->pos(), f->size() + QSize(0, 30))))
      << f->width() << "x" << f->height();
  const struct {
    TTabSheet* pagina;
    QStringList rotulos;
  } paginas[] = {
      {f->TabSheetDadosResumo,
       {"LabelCol1", "LabelCol3", "LabelCol5", "LabelLinha1", "LabelLinha3", "LabelLinha5"}},
      {f->TabSheetTaxasPrazos, {"LabelTaxa", "LabelPrazos", "LabelTaxDeb", "LabelTaxAV", "LabelTax2x", "LabelTax4x"}},
  };
  for (const auto& p : paginas) {
    ClicaAba(f->PageControl2, p.pagina->Text());
    QApplication::processEvents();
    auto* area = p.pagina->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    for (const QString& nome : p.rotulos) {
      auto* rotulo = area->widget()->findChild<QLabel*>(nome);
      ASSERT_TRUE(rotulo) << nome.toStdString();
      // The label's rectangle in viewport coordinates must fit inside the viewport's own
      // rectangle, so a label cut off at the bottom fails and reports its y range.
      const QRect onde(rotulo->mapTo(area->viewport(), QPoint(0, 0)), rotulo->size());
      EXPECT_TRUE(area->viewport()->rect().contains(onde))
          << nome.toStdString() << " at " << onde.y() << ".." << onde.bottom() << " of a "
          << area->viewport()->height() << " px view";
    }
  }
}

class Reconstrucao : public ConferenciaCartoes {
protected:
  void SetUp() override {
    ConferenciaCartoes::SetUp();
    // A typed summary inside the period, one of a company without sales, and
    // one on the day after it.
    l.a.Sql({QStringLiteral("insert into resvencar (filial, data, empcartao, valdeb, valcre5x) "
                            "values (1, '2024-03-05', 1, 1, 5)"),
             QStringLiteral("insert into resvencar (filial, data, empcartao, valdeb) values (3, '2024-03-06', 2, 7)"),
             QStringLiteral("insert into resvencar (filial, data, empcartao, valdeb) values (1, '2024-03-07', 1, 8)"),
             // More than 24 instalments add up in the 24x column.
             QStringLiteral("insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, pagcarcre, "
                            "empcarcre, qtdparcc, pagcarcre2, empcarcre2, qtdparcc2) "
                            "values (309, 2, 1, '2024-03-06', 1, 324, 324, 300, 2, 30, 24, 2, 24)")});
  }
  QList<QStringList> Resumos() {
    return Linhas(QStringLiteral("select filial, data, empcartao, valdeb, valcre1x, valcre3x, valcre5x, valcre12x, "
                                 "taxdeb, pradeb, taxcre12x, pracre12xd, valcre24x from resvencar "
                                 "order by data, filial, empcartao"));
  }
  // This is resvencar as SetUp leaves it, in Resumos' column order; the failing rebuild tests
  // expect the table back in exactly this state.
  const QList<QStringList> antes{
      {"1", "05/03/24", "1", "1", "", "", "5", "", "", "", "", "", ""},
      {"3", "06/03/24", "2", "7", "", "", "", "", "", "", "", "", ""},
      {"1", "07/03/24", "1", "8", "", "", "", "", "", "", "", "", ""},
  };
};

TEST_F(Reconstrucao, SubstituiExatamenteOsResumosDoPeriodo) {
  ASSERT_EQ(Resumos(), antes);
  // Rebuilding 05/03 to 06/03 replaces the typed 05/03 row with system figures, dropping its 5,00
  // in 5x; branch 3's row, which has no sales, is removed, and 07/03 is untouched. Fees appear
  // only beside columns with values, so branch 2's VISA row has the 12x fee but no debit fee, and
  // 300 + 24 lands as 324 in 24x.
  EXPECT_EQ(ReconstroiResumosCartao(Banco(), &tr, dia, dia.addDays(1)), 9);
  EXPECT_EQ(Resumos(), (QList<QStringList>{
                           {"1", "05/03/24", "1", "75", "100", "120", "", "600,01", "2", "1", "5", "30", ""},
                           {"1", "05/03/24", "2", "15", "", "90", "", "", "1,5", "2", "", "", ""},
                           {"2", "05/03/24", "1", "", "", "", "", "240", "", "", "5", "30", ""},
                           {"1", "06/03/24", "1", "10", "", "", "", "", "2", "1", "", "", ""},
                           {"2", "06/03/24", "2", "", "", "", "", "", "", "", "", "", "324"},
                           {"1", "07/03/24", "1", "8", "", "", "", "", "", "", "", "", ""},
                       }));
}

TEST_F(Reconstrucao, FalhaNoMeioDeixaOsResumosAntigos) {
  // The progress callback runs once per group. Throwing on the fourth call lets the exception
  // reach the caller, leaves tr closed and restores the earlier summaries.
  int grupos = 0;
  EXPECT_THROW(ReconstroiResumosCartao(Banco(), &tr, dia, dia.addDays(1),
                                       [&](const ProgressoReconstrucao&) {
                                         if (++grupos == 4) throw Exception(QStringLiteral("falha"));
                                       }),
               Exception);
  EXPECT_EQ(grupos, 4);
  EXPECT_FALSE(tr.InTransaction());
  EXPECT_EQ(Resumos(), antes);
}

TEST_F(Reconstrucao, PeloFormularioSoDepoisDeConfirmado) {
  // The form's rebuild asks first: answering No leaves the table as it was, while Yes runs it
  // through to the "Rotina Concluída OK!" box, after which the six rows exist and LabelMsg1 is
  // hidden again.
  TFormConferCartoes* f = Form();
  MostraAbaDe(f->EditDatFimConfAuto);
  Redigita(f->EditDatFimConfAuto, QStringLiteral("060324"));
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtnConfAuto);
  EXPECT_EQ(Resumos(), antes);
  dialogos.Answer(IDYES).Answer(QStringLiteral("Rotina Concluída OK!"), IDOK);
  ClicaBotao(f->BitBtnConfAuto);
  EXPECT_EQ(Resumos().size(), 6);
  EXPECT_FALSE(f->LabelMsg1->Visible());
}


TEST_F(Reconstrucao, RecusasDoBancoNaoDeixamNadaPelaMetade) {
  {
    // The exception and trigger are created on a connection of their own that ends with the block;
    // the trigger refuses any debit over 1000 and any positive 24x value.
    auto conn = l.a.Banco().Connect();
    ExecutaDdl(conn.get(), QStringLiteral("create exception TESTE_FALHA 'Resumo recusado'"));
    ExecutaDdl(conn.get(), QStringLiteral("create trigger RESVENCAR_FALHA for RESVENCAR before insert or update as "
                                          "begin if (new.VALDEB > 1000 or new.VALCRE24X > 0) then "
                                          "exception TESTE_FALHA; end"));
  }
  // The load shows the 1 stored by the fixture's typed row; the 5000 typed next breaks the
  // trigger's rule.
  TFormConferCartoes* f = Carrega(1);
  EXPECT_DOUBLE_EQ(f->EditResDeb->Value(), 1);
  Redigita(f->EditResDeb, QStringLiteral("5000"));
  // The server's refusal reaches the user in the error box.
  dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtnConfirmaResumo);
  EXPECT_TRUE(dialogos.Texts().last().contains(QStringLiteral("Resumo recusado"))) << dialogos.Texts().join('\n').toStdString();
  EXPECT_DOUBLE_EQ(f->EditResDeb->Value(), 5000) << "what was typed stays";
  EXPECT_EQ(Resumos(), antes);
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());

  // The rebuild reaches the refused 24x row after deleting and writing others.
  MostraAbaDe(f->EditDatFimConfAuto);
  Redigita(f->EditDatFimConfAuto, QStringLiteral("060324"));
  // The refused row is branch 2's 06/03 row with 324 in 24x. Every deletion and write made before
  // it is undone, and the form hides its message and enables the button again.
  dialogos.Answer(IDYES).Answer(IDOK);
  ClicaBotao(f->BitBtnConfAuto);
  EXPECT_TRUE(dialogos.Texts().last().contains(QStringLiteral("Resumo recusado"))) << dialogos.Texts().join('\n').toStdString();
  EXPECT_EQ(Resumos(), antes);
  EXPECT_FALSE(f->LabelMsg1->Visible());
  EXPECT_TRUE(f->BitBtnConfAuto->Enabled());
}

}  // namespace
