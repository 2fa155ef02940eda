// Transfer reconciliation: the states of a note's items (counted short,
// never counted, counted elsewhere, counted but not sent), the period, the
// grid and the page.
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shell/UnitValidaSupervisor.h"
#include "stock/FerramentasEstoque.h"
#include "stock_reports/UnitRelatConcTransf.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace estoque;

namespace {

// Fixture for querying the reconciliation directly: after the base SetUp, it fills the shared
// database with stock and then with the transfer notes, in that order, so every test reads the
// same notes.
class ConciliacaoTransferencias : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    PreencheTransferencias(*this);
  }
  // Collects the rows ConsultaConcTransf hands to the callback for a sending-date range, in
  // callback order. The tests index into the result, so that order is part of what they check.
  std::vector<TLinhaConcTransf> Linhas(const QDate& ini, const QDate& fim) {
    std::vector<TLinhaConcTransf> v;
    ConsultaConcTransf(Banco(), ini, fim, [&](const TLinhaConcTransf& l) { v.push_back(l); });
    return v;
  }
};

// Turns an expected whole quantity into the optional Currency the rows carry, keeping a missing
// side missing. For example, 3 becomes Currency(3) and nullopt stays nullopt.
std::optional<Currency> Q(std::optional<int> n) { return n ? std::optional<Currency>(Currency(*n)) : std::nullopt; }

TEST_F(ConciliacaoTransferencias, EstadosDosItensDasNotasDoPeriodo) {
  const auto v = Linhas(inicio, fim);
  // Expected rows in query order. The difference is received minus sent, with a missing side taken
  // as zero: 2 − 3 = −1, 1 − 0 = 1, 0 − 1 = −1 and 1 − 1 = 0.
  const struct {
    int romaneio, codite;
    std::optional<int> enviada, recebida;
    std::optional<int> filRec;
    int diferenca;
    const char* status;
  } esperado[] = {
      {10, CamisaAzulM, 3, 2, 2, -1, " E1"},                      // two lines sent, counted short
      {10, CamisaVerdeP, std::nullopt, 1, 2, 1, " E1"},           // counted, not on the note
      {10, CalcaPretaG, 1, std::nullopt, std::nullopt, -1, " E1 E2"},  // never counted
      {11, CamisaAzulU, 1, 1, 3, 0, " E2"},                       // counted at another branch
  };
  ASSERT_EQ(v.size(), std::size(esperado)) << "matching items and April's note are not listed";
  for (size_t i = 0; i < v.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& e = esperado[i];
    EXPECT_EQ(v[i].NrRomaneio, e.romaneio);
    EXPECT_EQ(v[i].CodIte, e.codite);
    EXPECT_EQ(v[i].QtdEnv, Q(e.enviada));
    EXPECT_EQ(v[i].QtdRec, Q(e.recebida));
    EXPECT_EQ(v[i].FilRec, e.filRec);
    EXPECT_EQ(v[i].Diferenca, Currency(e.diferenca));
    EXPECT_EQ(v[i].Status, QLatin1String(e.status));
    EXPECT_EQ(v[i].FilOri, 1);
    EXPECT_EQ(v[i].FilDes, 2);
    EXPECT_EQ(v[i].DigEnv, QStringLiteral("ANA"));
  }
  // The item was not on the note, yet it still gets the note's sending date.
  EXPECT_EQ(v[1].DatEnv, QDate(2024, 3, 16)) << "the note's sending data for an item it did not carry";
  EXPECT_EQ(v[2].CodBar, QStringLiteral("7002001"));
  // The notes fall outside 17–19 March, so nothing comes back; the range filters on the sending
  // date, not the counting date.
  EXPECT_TRUE(Linhas(QDate(2024, 3, 17), QDate(2024, 3, 19)).empty()) << "by the sending date";
  EXPECT_EQ(Linhas(QDate(2024, 4, 1), QDate(2024, 4, 30)).size(), 1u);
}

// Opens the reconciliation form through the menu, as a user would. Data is filled and committed on
// a separate connection first, then the system date and the page viewer are set, and the form is
// found among the open screens.
class FormConciliacao : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      PreencheTransferencias(s);
      // Without this commit, the form's own connection would not see the notes.
      s.Transacao()->Commit();
    }
    // The system date becomes the start date the form shows first.
    FormBib->DataSistema = QStringLiteral("31/03/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    EscolheNoMenu(l.CriaJanela()->MenuConcTransf);
    // Searches by type; if several reconciliation forms were open, the last one wins.
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* s = dynamic_cast<TFormRelatConcTransf*>(Screen->Forms(i))) f = s;
    ASSERT_TRUE(f);
    ShowAndActivate(f);
  }
  // Freeing the forms lets the next test open a new instance.
  void TearDown() override { LiberaFormularios(); }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TFormRelatConcTransf* f = nullptr;
};

TEST_F(FormConciliacao, ConsultaNaGradeEPaginaDoPeriodoConsultado) {
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("31/03/24"));
  // The page button stays off until a query succeeds; an empty start date gets a message and keeps
  // it off.
  EXPECT_FALSE(f->BitBtn2->Enabled()) << "nothing consulted yet";
  Redigita(f->EditDatIni, QString());
  dialogos.Answer(QStringLiteral("É preciso informar um período!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(f->BitBtn2->Enabled());

  // The date is typed as digits only, the way the date edit takes it.
  Redigita(f->EditDatIni, QStringLiteral("010324"));
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->IBQueryTrab->RecordCount(), 4);
  EXPECT_EQ(f->IBQueryTrab->FieldByName(QStringLiteral("STATUS"))->AsString(), QStringLiteral(" E1"));
  EXPECT_EQ(f->DBEdit2->Text(), QStringLiteral("AZUL"));
  Redigita(f->EditDatFim, QStringLiteral("300324"));  // changed after the query: the page keeps its rows
  ClicaBotao(f->BitBtn2);
  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/ConciliacaoDeTransferencias.htm"),
                                  QStringLiteral("tests/stock_reports/esperado/ConciliacaoDeTransferencias.htm")));
}

// A list sent and never received shows its items in transit (E3); a
// supervisor writes the selected one off, and it leaves the list and the
// transit branch. A row that is not in transit is not written off.
TEST_F(FormConciliacao, ItemEmTransitoBaixadoPeloSupervisor) {
  // Creates the supervisor whose login answers the validation dialog below.
  l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
  {
    SqlTeste s(l.a.Banco().Connect());
    const TListaCompactada lista = ListaItensCompactada({{QStringLiteral("7002001"), QStringLiteral("2")}});
    // Mode 1 with receive 'N' and send 'S' only sends, leaving two pieces in transit. That adds a
    // fifth row, and the test expects it as the first row.
    s.Executa(QStringLiteral("select * from transf_estoque(0, 1, 2, '', 1, '%1', '%2', '2024-03-20', 'ANA', 'N', 'S', 1)")
                  .arg(lista.CodigosBarras, lista.Quantidades));
    s.Transacao()->Commit();
  }
  Redigita(f->EditDatIni, QStringLiteral("010324"));
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(f->IBQueryTrab->RecordCount(), 5);
  // Row 1 is not in transit, so the write-off is refused with a message.
  ClicaLinhaGrade(f->DBGrid1, 1);
  dialogos.Answer(QStringLiteral("Selecione um item em trânsito (E3)!"), IDOK);
  ClicaBotao(f->BitBtnBaixaTransito);

  ClicaLinhaGrade(f->DBGrid1, 0);
  ASSERT_EQ(f->IBQueryTrab->FieldByName(QStringLiteral("STATUS"))->AsString(), QStringLiteral(" E3"));
  EXPECT_EQ(f->IBQueryTrab->FieldByName(QStringLiteral("QTDENV"))->AsString(), QStringLiteral("2"));
  dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [](TForm& form) {
    Digita(static_cast<TFormValidaSupervisor&>(form), QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
  });
  // The number is read before the click because the write-off reloads the query and moves the
  // cursor.
  const QString romaneio = f->IBQueryTrab->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsString();
  dialogos.Answer(QStringLiteral("Baixa efetuada: 2 do Cód.Barras 7002001 no romaneio %1.").arg(romaneio), IDOK);
  ClicaBotao(f->BitBtnBaixaTransito);
  EXPECT_EQ(f->IBQueryTrab->RecordCount(), 4) << "read again";
  SqlTeste outra(l.a.Banco().Connect());
  // A fresh connection confirms the commit: the transit branch has no stock left, and the type-5
  // movement names the list.
  EXPECT_EQ(outra.Valor("select ESTATU from QTEST where CODITE = 2001 and LOJA = 999"), QStringLiteral("0"));
  EXPECT_EQ(outra.Valor("select DESCRI from MOVEST where TIPROM = 5"), QStringLiteral("BAIXA ROMANEIO ") + romaneio);
}

}  // namespace
