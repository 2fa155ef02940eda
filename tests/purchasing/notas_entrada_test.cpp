// Incoming invoices: the split of the value into instalments and their due
// dates, and the register as a user drives it: a new invoice written with its
// payables in one transaction, never from a stale grid, a failure leaving
// nothing, and the changes and deletes that keep the payables in step.
#include "fixture_compras.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/NotasEntrada.h"
#include "purchasing/UnitConpag.h"
#include "purchasing/UnitNFsEntrada.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include "TecladoNumerico.h"
#include <QClipboard>

using namespace compras;

namespace {

// Formats each value with two decimals and a point, whatever the locale, so the expected lists
// below can be written as plain strings such as "333.33".
QStringList Textos(const std::vector<Currency>& v) {
  QStringList l;
  for (Currency c : v) l << QString::number(c.ToDouble(), 'f', 2);
  return l;
}

// The cases fix how a value is split. For 1000,00 in 3 parts, the first two get 333,33 and the
// last gets the remainder, 333,34. When rounding to whole reais, the parts are 333,00, 333,00 and
// 334,00. For 14,00 in 4, each share of 3,50 rounds up to 4,00, so the last part gets 14 − 12 =
// 2,00.
TEST(DivideValorNF, ParcelasSomamOValorENenhumaNegativa) {
  struct Caso {
    qint64 centavos;
    int n;
    bool arredondar;
    QStringList esperado;
  };
  const std::vector<Caso> casos = {
      {100000, 3, false, {"333.33", "333.33", "333.34"}},
      {100000, 3, true, {"333.00", "333.00", "334.00"}},
      {1000, 12, true, {"0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.87"}},
      {1000, 12, false, {"0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.87"}},
      {1400, 4, true, {"4.00", "4.00", "4.00", "2.00"}},   // 3,50 rounds up to 4: the last takes what is left
      {2500, 4, true, {"6.00", "6.00", "6.00", "7.00"}},
      {6, 12, false, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.06"}},
      {12345, 1, true, {"123.45"}},
      {0, 3, true, {"0.00", "0.00", "0.00"}},
  };
  for (const Caso& c : casos) {
    // Reais takes cents, as the expectations show: Reais(12345) reads "123.45".
    const Currency valor = Reais(c.centavos);
    const std::vector<Currency> partes = DivideValorNF(valor, c.n, c.arredondar);
    EXPECT_EQ(Textos(partes), c.esperado) << c.centavos << " em " << c.n << (c.arredondar ? " arredondado" : "");
    Currency soma;
    // Every case is also checked for its invariants: no part is below zero, and the parts add back
    // to the exact value.
    for (Currency p : partes) {
      EXPECT_GE(p, Currency());
      soma += p;
    }
    EXPECT_EQ(soma, valor);
  }
  // Zero instalments yield an empty split, not a division by zero.
  EXPECT_TRUE(DivideValorNF(Reais(1000), 0, false).empty());
}

// Without the month flag, the term counts days from issue: 10 Jan + 30 is 9 Feb, and + 60 is 10
// Mar (2024 has a 29 February). With the flag, the term is ignored and instalment k falls k months
// after issue.
TEST(VencimentoParcela, PrazosEmDiasOuMesAMes) {
  const QDate emissao(2024, 1, 10);
  EXPECT_EQ(VencimentoParcela(emissao, 1, false, 30), QDate(2024, 2, 9));
  EXPECT_EQ(VencimentoParcela(emissao, 2, false, 60), QDate(2024, 3, 10));
  EXPECT_EQ(VencimentoParcela(emissao, 3, false, 90), QDate(2024, 4, 9));
  EXPECT_EQ(VencimentoParcela(emissao, 1, false, 0), emissao) << "an empty term: the issue date";
  EXPECT_EQ(VencimentoParcela(emissao, 1, true, 99), QDate(2024, 2, 10));
  EXPECT_EQ(VencimentoParcela(emissao, 3, true, 0), QDate(2024, 4, 10));
  // 31 Jan plus one month has no 31 February, so it lands on the month's last day, the 29th in
  // 2024.
  EXPECT_EQ(VencimentoParcela(QDate(2024, 1, 31), 1, true, 0), QDate(2024, 2, 29)) << "the month's last day";
}

// The document number is the invoice number trimmed of its spaces, plus "-k" for instalment k. The
// third due date is 10 Jan + 90 days, which is 9 Apr.
TEST(MontaParcelasNF, NumeroDaNFAparadoEConferencia) {
  TEntradaParcelas e{.NrNf = "  4512 ", .Emissao = QDate(2024, 1, 10), .Valor = Reais(100000), .Quantidade = 3};
  e.Prazos = {30, 60, 90};
  const std::vector<TParcelaNF> p = MontaParcelasNF(e);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].NrDoc, "4512-1");
  EXPECT_EQ(p[2].NrDoc, "4512-3");
  EXPECT_EQ(p[2].Vencimento, QDate(2024, 4, 9));
  EXPECT_NO_THROW(ConfereParcelasNF(p, e.Valor));

  struct Recusa {
    std::function<void(std::vector<TParcelaNF>&)> muda;
    const char* mensagem;
  };
  // Each refusal changes one thing in a valid set. 300,00 instead of 333,33 gives 300 + 333,33 +
  // 333,34 = 966,67. The negative case moves 1,00 to instalment 2, so the sum still matches and
  // only the sign is wrong.
  const std::vector<Recusa> recusas = {
      {[](auto& v) { v[0].Valor = Reais(30000); }, "A soma das parcelas (966,67) difere do valor da NF (1.000,00)!"},
      {[](auto& v) { v[0].Valor = -Reais(100); v[1].Valor += Reais(100); }, "Valor negativo na parcela 1!"},
      {[](auto& v) { v[1].Vencimento = QDate(); }, "Data de vencimento inválida na parcela 2!"},
  };
  for (const Recusa& r : recusas) {
    // Each refusal works on a fresh copy of the valid instalments, so only its own change is under
    // test.
    std::vector<TParcelaNF> v = p;
    r.muda(v);
    try {
      ConfereParcelasNF(v, e.Valor);
      // Reaching this line means the check accepted a set it must refuse.
      ADD_FAILURE() << r.mensagem;
    } catch (const Exception& ex) {
      EXPECT_EQ(ex.Message, QString::fromUtf8(r.mensagem));
    }
  }
}

// The fixture opens the incoming-invoice form before every test. Tests that need other settings
// delete f and open it again.
class FormNFs : public FormulariosCompras {
protected:
  TFormNFsEntrada* f = nullptr;
  void SetUp() override {
    FormulariosCompras::SetUp();
    f = Abre<TFormNFsEntrada>();
  }
  // A new invoice typed as a user does, up to the instalment count.
  void NovaNF(const QString& nrnf, const QString& valor, int parcelas) {
    ClicaNavegador(f->DBNavigator1, nbInsert);
    ASSERT_TRUE(f->PanelParcelas->isVisible());
    Redigita(f->EditCodFor, "2");
    Redigita(f->DBEditNrNf, nrnf);
    Redigita(f->DBEditDatEmi, "10/01/24");
    Redigita(f->DBEditDatRec, "12/01/24");
    Redigita(f->DBEditValor, valor);
    Redigita(f->DBEditGruDes, "2");
    Redigita(f->DBEditFilFat, "3");
    Redigita(f->EditQtdeParcelas, QString::number(parcelas));
    const char* prazos[] = {"30", "60", "90"};
    // Only three terms are typed, 30, 60 and 90 days. Any instalment past the third gets none.
    for (int k = 0; k < parcelas && k < 3; ++k) Redigita(f->EditPrazo[static_cast<size_t>(k)], prazos[k]);
  }
  QList<QStringList> Parcelas(const QString& nrnf) {
    // The match trims nrnf, so an invoice typed as " 4512 " is found by "4512".
    QList<QStringList> l = Confirmadas(QStringLiteral("select c.nrdoc, c.datven, c.valor, c.tipo, c.datrec, c.grudes, c.filfat, c.codfor, "
                                                      "c.nfent - n.nrseq, c.dda, c.usudig from conpag c join nfent n on n.nrseq = c.nfent "
                                                      "where trim(n.nrnf) = '%1' order by c.nrdoc").arg(nrnf));
    // The cells are trimmed because CHAR columns come back padded.
    for (QStringList& r : l)
      for (QString& c : r) c = c.trimmed();
    return l;
  }
};

TEST_F(FormNFs, NovaNFGravaSuasParcelasNaMesmaTransacao) {
  NovaNF(" 4512 ", "1000", 3);
  // Ticking the receipt box is what puts the receipt date 12/01/24 in each payable. The cheque
  // test leaves it unticked and expects that date empty.
  ClicaBotao(f->CheckBoxReceb);
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  // Browse state after Post means the save went through and was not refused.
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  EXPECT_FALSE(f->PanelParcelas->isVisible());
  EXPECT_EQ(Parcelas("4512"),
            (QList<QStringList>{{"4512-1", "09/02/24", "333,33", "1", "12/01/24", "2", "3", "2", "0", "N", "TST"},
                                {"4512-2", "10/03/24", "333,33", "1", "12/01/24", "2", "3", "2", "0", "N", "TST"},
                                {"4512-3", "09/04/24", "333,34", "1", "12/01/24", "2", "3", "2", "0", "N", "TST"}}));
}

// Three instalments: each term's edit has its label.
TEST_F(FormNFs, CadaPrazoTemSeuRotulo) {
  NovaNF("78", "300", 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(f->LabelPrazo[size_t(k)]->isVisible()) << k;
    EXPECT_EQ(f->LabelPrazo[size_t(k)]->Caption(), QStringLiteral("%1ª:").arg(k + 1));
  }
  // With three instalments, the fourth term's label stays hidden.
  EXPECT_FALSE(f->LabelPrazo[3]->isVisible());
}

TEST_F(FormNFs, GradeVelhaNuncaEGravada) {
  NovaNF("77", "100", 2);
  // Column 3 holds the values, and row 1 is the first instalment: 100 in 2 parts gives 50,00.
  EXPECT_EQ(f->sgParcelas->Cells(3, 1), "50,00");
  Redigita(f->DBEditValor, "300");  // typed after the grid was built
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  const auto p = Parcelas("77");
  ASSERT_EQ(p.size(), 2);
  // The saved rows split 300, not 100. So a grid built before the value changed is not what gets
  // written.
  EXPECT_EQ(p[0][2], "150");
  EXPECT_EQ(p[1][2], "150");
}

TEST_F(FormNFs, ParcelaEditadaQueNaoFechaOValorERecusada) {
  NovaNF("78", "100", 2);
  // 60 plus the untouched 50 makes 110. The sum check refuses the save, and the record stays in
  // insert.
  f->sgParcelas->SetCells(3, 1, "60,00");
  dialogos.Answer("A soma das parcelas (110,00) difere do valor da NF (100,00)!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  f->sgParcelas->SetCells(3, 2, "40,00");
  // Column 2 holds the due date. A date typed by hand here must be saved as typed.
  f->sgParcelas->SetCells(2, 2, "15/03/24");
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  const auto p = Parcelas("78");
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0][2], "60");
  EXPECT_EQ((QStringList{p[1][1], p[1][2]}), (QStringList{"15/03/24", "40"})) << "typed cells are written as typed";
}

// Instalments typed with a decimal point are the figures they are: the
// keypad's decimal key on a US layout, a pasted "1.5" and a typed "2.50"
// reach the grid as 150,00, 1,5 and 2,50, and the invoice of 154,00 is saved
// with them (the point was once dropped: 15.000,00, 15 and 250).
TEST_F(FormNFs, ParcelasDigitadasComPontoSaoOValorQueSao) {
  // The value 154 is 150 + 1,5 + 2,5. Each figure must keep its decimal point, or the sum check
  // fails.
  NovaNF("91", "154", 3);
  // Clicks instalment row `parcela` in the value column, where the keys then go.
  const auto celula = [this](int parcela) { ClicaLinhaGrade(f->sgParcelas, parcela, 3); };
  celula(1);
  DigitaNoTeclado(QStringLiteral("150,00"), TLayoutTeclado::US);
  celula(2);
  QApplication::clipboard()->setText(QStringLiteral("1.5"));
  // F2, Ctrl+A and Ctrl+V put the pasted "1.5" in place of the cell's text.
  PressKey(VK_F2);
  PressKey('A', {ssCtrl});
  PressKey('V', {ssCtrl});
  celula(3);
  TypeText(QStringLiteral("2.50"));
  // Moving back to the first row leaves the third, so its typed text is in the grid before the
  // cells are read.
  celula(1);
  EXPECT_EQ((QStringList{f->sgParcelas->Cells(3, 1), f->sgParcelas->Cells(3, 2), f->sgParcelas->Cells(3, 3)}),
            (QStringList{"150,00", "1,5", "2,50"}));
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  const auto p = Parcelas("91");
  ASSERT_EQ(p.size(), 3);
  // The database shows the saved values without trailing zeros, so 150,00 reads "150" and 2,50
  // reads "2,5".
  EXPECT_EQ((QStringList{p[0][2], p[1][2], p[2][2]}), (QStringList{"150", "1,5", "2,5"}));
}

// A value that is no figure is refused naming its instalment; nothing is saved.
TEST_F(FormNFs, ParcelaQueNaoEValorERecusada) {
  NovaNF("92", "100", 2);
  // "1,234.5" mixes both separators. It is refused, and the message names instalment 1.
  f->sgParcelas->SetCells(3, 1, "1,234.5");
  dialogos.Answer("Valor da parcela 1 inválido(a): 1,234.5", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  EXPECT_EQ(Confirmado("select count(*) from nfent where nrnf = '92'"), "0");
}

TEST_F(FormNFs, FalhaNumaParcelaNaoDeixaNadaGravado) {
  // The trigger fails only on the second payable, 79-2. The invoice and the first payable go
  // through before that.
  l.a.Sql({"create exception E_TESTE 'parcela recusada'",
           "create trigger CONPAG_TESTE for CONPAG active before insert as begin if (new.nrdoc = '79-2') then exception E_TESTE; end"});
  NovaNF("79", "100", 2);
  dialogos.AllowUnexpected = true;  // the database's refusal
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_TRUE(dialogos.Texts().join("\n").contains("parcela recusada")) << dialogos.Texts().join("\n").toStdString();
  // Both counts are zero, so the invoice and the first payable were rolled back together with the
  // failing one.
  EXPECT_EQ(Confirmado("select count(*) from nfent where nrnf = '79'"), "0");
  EXPECT_EQ(Confirmado("select count(*) from conpag where nrnf = '79'"), "0");
  EXPECT_FALSE(dialogos.Texts().contains("NF Registrada OK!"));
}

TEST_F(FormNFs, ChequesDdaEDiaFixoVaoParaAsParcelas) {
  NovaNF("83", "90", 2);
  EXPECT_FALSE(f->EditBanco->isVisible());
  ClicaBotao(f->CheckBoxCheques);
  EXPECT_TRUE(f->EditBanco->isVisible());
  ClicaBotao(f->CheckBoxDDA);
  ClicaBotao(f->CheckBoxDiaFixo);
  // With a fixed day, due dates fall on the issue day month by month. The first is 10/02/24, where
  // a 30-day term gave 09/02/24.
  EXPECT_EQ(f->sgParcelas->Cells(2, 1), "10/02/24");
  Redigita(f->EditBanco, "341");
  Redigita(f->EditAgencia, "0123");
  Redigita(f->EditConta, "45678-x");
  // Column 4 holds each instalment's cheque number.
  f->sgParcelas->SetCells(4, 1, "101");
  f->sgParcelas->SetCells(4, 2, "102");
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  QList<QStringList> l = Confirmadas("select nrdoc, datven, dda, banco, agencia, conta, nrcheq, datrec from conpag where nrnf = '83' order by nrdoc");
  for (QStringList& r : l)
    for (QString& c : r) c = c.trimmed();
  // The account is saved in upper case, "45678-X". The receipt date is empty because the receipt
  // box was not ticked.
  EXPECT_EQ(l, (QList<QStringList>{{"83-1", "10/02/24", "S", "341", "0123", "45678-X", "101", ""},
                                   {"83-2", "10/03/24", "S", "341", "0123", "45678-X", "102", ""}}))
      << "month by month on the issue day; bills not received: no receipt date";
}

TEST_F(FormNFs, UsuarioDeUmaEmpresaGravaASua) {
  // The form is reopened after the company is set, so it starts in that company's mode with the
  // company search disabled.
  delete f;
  FormBib->Empresa = 2;
  f = Abre<TFormNFsEntrada>();
  EXPECT_FALSE(f->EditPesqEmp->Enabled());
  NovaNF("84", "10", 1);
  EXPECT_EQ(f->IBDataSet1->FieldByName("EMPRESA")->AsInteger(), 2);
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  // "2|2": the invoice and its payable both carry company 2.
  EXPECT_EQ(Confirmado("select n.empresa, c.empresa from nfent n join conpag c on c.nfent = n.nrseq where n.nrnf = '84'"), "2|2");
}

TEST_F(FormNFs, SemParcelasGravaSoANF) {
  NovaNF("80", "100", 0);
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  // Zero instalments still save the invoice, only with no payables.
  EXPECT_EQ(Confirmado("select count(*) from nfent where nrnf = '80'"), "1");
  EXPECT_EQ(Confirmado("select count(*) from conpag where nrnf = '80'"), "0");
}

TEST_F(FormNFs, AlteracaoEExclusaoAcompanhamAsParcelas) {
  NovaNF("81", "100", 2);
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  const int nrseq = f->IBDataSet1->FieldByName("NRSEQ")->AsInteger();

  // Changing only the note posts with no confirmation message. Both payables get the note in upper
  // case and user TST in usualt.
  Redigita(f->DBEditObs, "conferida");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Confirmado(QStringLiteral("select count(*) from conpag where nfent = %1 and obs = 'CONFERIDA' and usualt = 'TST'").arg(nrseq)), "2")
      << "a change is carried into the payables, without \"NF Registrada OK!\"";

  Redigita(f->DBEditValor, "120");
  // The value of an invoice with payables can't be changed. After the refusal, Cancel drops the
  // typed 120 and the stored value stays 100.
  dialogos.Answer(QString::fromUtf8(kMsgValorNFComParcelas), IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  ClicaNavegador(f->DBNavigator1, nbCancel);
  EXPECT_EQ(Confirmado(QStringLiteral("select valor from nfent where nrseq = %1").arg(nrseq)), "100");

  // Once an instalment is marked paid, the delete is refused after its confirmation: both answers
  // are queued in order.
  l.Sql(QStringLiteral("update conpag set datpag = '2024-02-09', valpag = 50 where nrdoc = '81-1'"));
  dialogos.Answer(SDeleteRecordQuestion, IDOK).Answer(QString::fromUtf8(kMsgNFComParcelaPaga), IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Confirmado(QStringLiteral("select count(*) from nfent where nrseq = %1").arg(nrseq)), "1");

  // With the payment cleared, the delete goes through and takes both payables with it.
  l.Sql(QStringLiteral("update conpag set datpag = null, valpag = null where nrdoc = '81-1'"));
  dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Confirmado(QStringLiteral("select count(*) from nfent where nrseq = %1").arg(nrseq)), "0");
  EXPECT_EQ(Confirmado(QStringLiteral("select count(*) from conpag where nfent = %1").arg(nrseq)), "0") << "no orphan payables";
}

// A change of the invoice carries only what it changed: an instalment moved
// to another group and branch in the payables register keeps them while the
// invoice's note changes, and a change that touches none of the carried
// columns writes nothing into the payables.
TEST_F(FormNFs, AlteracaoLevaSoOQueMudouAsParcelas) {
  NovaNF("85", "100", 2);
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  const QString parcelas = QStringLiteral("select nrdoc, grudes, filfat, obs, usualt from conpag where nrnf = '85' order by nrdoc");
  // In the payables form, instalment 85-1 is moved by hand to group 1 and branch 1. 85-2 keeps
  // group 2 and branch 3.
  auto* c = Abre<TFormConpag>();
  Redigita(c->EditPesqNrDoc, "85-1");
  ClicaBotao(c->BitBtnPesquisa);
  ASSERT_EQ(c->DBGrid1->RowCountShown(), 1);
  Redigita(c->DBEditGruDes, "1");
  Redigita(c->DBEditFilFat, "1");
  ClicaNavegador(c->DBNavigator1, nbPost);

  struct Passo {
    const char* nome;
    std::function<void()> digita;
    QList<QStringList> esperado;
  };
  const std::vector<Passo> passos = {
      {"the note changed: only the note goes", [&] { Redigita(f->DBEditObs, "conferida"); },
       {{"85-1", "1", "1", "CONFERIDA", "TST"}, {"85-2", "2", "3", "CONFERIDA", "TST"}}},
      {"the group changed: the group goes, the branch moved by hand stays", [&] { Redigita(f->DBEditGruDes, "1"); },
       {{"85-1", "1", "1", "CONFERIDA", "TST"}, {"85-2", "1", "3", "CONFERIDA", "TST"}}},
      {"the ICMS changed: nothing carried, nothing stamped",
       [&] {
         // After the sigla changes to OUT, the rows are still expected to read TST in usualt. That
         // shows the ICMS change wrote nothing into the payables.
         FormBib->Sigla = QStringLiteral("OUT");
         Redigita(f->DBEditValIcm, "5");
       },
       {{"85-1", "1", "1", "CONFERIDA", "TST"}, {"85-2", "1", "3", "CONFERIDA", "TST"}}},
  };
  // The steps run in order on the same invoice. Each expectation includes what the earlier steps
  // left.
  for (const Passo& p : passos) {
    p.digita();
    ClicaNavegador(f->DBNavigator1, nbPost);
    ASSERT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse) << p.nome;
    QList<QStringList> l = Confirmadas(parcelas);
    for (QStringList& r : l)
      for (QString& v : r) v = v.trimmed();
    EXPECT_EQ(l, p.esperado) << p.nome;
  }
}

// On a 1000x700 screen the window that grows for the instalment panel stays
// on the screen, and gets its size back once the invoice is saved.
TEST_F(FormNFs, PainelDeParcelasNaoTiraAJanelaDaTela) {
  // The screen is shrunk before the form is reopened, so it is placed for 1000x700 from the start.
  delete f;
  Screen->SetSizeForTests(QSize(1000, 700));
  f = Abre<TFormNFsEntrada>();
  const QSize antes = f->size();
  const QRect tela(0, 0, 1000, 700);
  NovaNF("86", "100", 2);
  // With the instalment panel open, the whole window must still fit within the screen.
  EXPECT_TRUE(tela.contains(QRect(f->pos(), f->size()))) << f->x() << "," << f->y() << " " << f->width() << "x" << f->height();
  EXPECT_TRUE(f->sgParcelas->isVisible());
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_FALSE(f->PanelParcelas->isVisible());
  EXPECT_EQ(f->size(), antes) << "the window shrinks back when the panel hides";
}

TEST_F(FormNFs, PesquisaPorFornecedorETotais) {
  NovaNF("82", "100", 1);
  Redigita(f->DBEditValIcm, "18");
  dialogos.Answer("NF Registrada OK!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  Redigita(f->EditPesqFornec, "2");
  ClicaBotao(f->BitBtnPesquisa);
  EXPECT_EQ(f->DBGrid1->RowCountShown(), 1);
  // The totals add the listed invoices' values and ICMS: here one invoice of 100,00 with 18,00.
  EXPECT_EQ(f->EditTotNFs->Text(), "100,00");
  EXPECT_EQ(f->EditTotIcms->Text(), "18,00");
  ClicaNavegador(f->DBNavigator1, nbInsert);
  // A record inserted after a supplier search starts with that supplier and company 1 filled in.
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODFOR")->AsInteger(), fBeta);
  EXPECT_EQ(f->IBDataSet1->FieldByName("EMPRESA")->AsInteger(), 1);
  ClicaNavegador(f->DBNavigator1, nbCancel);
  ClicaBotao(f->BitBtnImprimir);
  // The printed page is compared with a stored expected page.
  EXPECT_TRUE(PaginaIgualEsperada(Pagina("NFsEntrada"), "tests/purchasing/esperado/NFsEntrada.htm"));
}

}  // namespace
