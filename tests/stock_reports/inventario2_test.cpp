// The legal inventory book: the quantities the server procedure prepares
// for a total value, the book's pages and terms, the table, and the
// procedure's changes committed by the form or, on a failure, not at all.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "stock_reports/UnitInventario2.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace estoque;

namespace {

// Branch 1 holds 17 + 3 + 2 shirts at 20,00 and 4 trousers at 50,00: 640,00
// at cost. For 1.280,00 the procedure doubles every positive stock.
class Inventario2 : public TesteNoBancoComum<> {
protected:
  // The base setup runs before the stock fixture is written, because PreencheEstoque fills the
  // rows through this same test object.
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
  }
};

TEST_F(Inventario2, QuantidadesDoProcedimentoValoradasAoCusto) {
  // At cost, branch 1 is worth 22 × 20,00 + 4 × 50,00 = 640,00, so a target of 1.280,00 is a
  // factor of 2: P 17 → 34, M 3 → 6, U 2 → 4 and trousers G 4 → 8.
  PreparaInventario2(Banco(), nullptr, 1, Currency(1280));
  std::vector<TLinhaInventario2> v;
  // The query reads back what the preparation stored, so the call above must come first; each
  // value is the doubled quantity at cost, e.g. 34 × 20,00 = 680,00, and 400 + 120 + 680 + 80 =
  // 1.280,00.
  ConsultaInventario2(Banco(), nullptr, 1, [&](const TLinhaInventario2& l) { v.push_back(l); });
  const struct {
    int codite, quantidade, valor;
  } esperado[] = {{CalcaPretaG, 8, 400}, {CamisaAzulM, 6, 120}, {CamisaAzulP, 34, 680}, {CamisaAzulU, 4, 80}};
  // Only the four items with positive stock in branch 1 are returned: the green shirt at -1 and
  // the sold-out sock get no row.
  ASSERT_EQ(v.size(), std::size(esperado)) << "the negative and the sold-out items get nothing";
  for (size_t i = 0; i < v.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].CodIte, esperado[i].codite);
    EXPECT_EQ(v[i].Quantidade, Currency(esperado[i].quantidade));
    EXPECT_EQ(v[i].Valor, Currency(esperado[i].valor));
  }
  EXPECT_EQ(v[0].Descri, QStringLiteral("CALÇA <JEANS>"));
  EXPECT_EQ(v[0].Unid, QStringLiteral("UN"));
}

// Runs against the full login environment, not a shared test transaction, so the fixture must be
// committed through its own connection before the form can see it.
class FormInventario2 : public ::testing::Test {
protected:
  void SetUp() override {
    {
      // The inner block closes this connection before the form opens, so the form and this setup
      // never share a transaction.
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      PreencheInventario(s);
      // Fixes the HTML page length at 3 lines, the length the expected pages are compared under.
      s.Executa("update parametros set conteudo = '3' where chave = 'LINHAS POR PAGINA HTML'");
      s.Transacao()->Commit();
    }
    // The parameters are reloaded after the commit; the form would otherwise read the values
    // cached before the update.
    l.RecarregaParametros();
    // A fixed system date keeps the dates printed on the pages equal to the ones in the expected
    // files.
    FormBib->DataSistema = QStringLiteral("31/12/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    m = l.CriaJanela();
    EscolheNoMenu(m->RelatInventario2);
    // Searches every open form for the one the menu created; if more than one matches, the last
    // one wins.
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* s = dynamic_cast<TFormInventario2*>(Screen->Forms(i))) f = s;
    // An ASSERT in SetUp stops the test before any test body can use a null form.
    ASSERT_TRUE(f);
    ShowAndActivate(f);
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormInventario2")});
  }
  // Fills the form with branch 1, the whole of 2024 as the book period, book 7 and the same
  // 1.280,00 target as the procedure test, so the quantities again double.
  void Preenche() {
    Redigita(f->EditFilial, QStringLiteral("1"));
    Redigita(f->EditDatIni, QStringLiteral("010124"));
    Redigita(f->EditDatFim, QStringLiteral("311224"));
    Redigita(f->EditLivro, QStringLiteral("7"));
    Redigita(f->EditValBas, QStringLiteral("1280"));
  }
  ::testing::AssertionResult Pagina(const QString& esperado) {
    return PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/Inventario.htm"),
                               QStringLiteral("tests/stock_reports/esperado/") + esperado);
  }
  // ESTINV2 of branch 1 as another station sees it.
  QMap<int, int> Estinv2() {
    SqlTeste s(l.a.Banco().Connect());
    QMap<int, int> m;
    for (const QStringList& r : s.Linhas("select codite, cast(estinv2 as integer) from qtest where loja = 1"))
      m[r[0].toInt()] = r[1].toInt();
    return m;
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TFormMenuRetaguarda* m = nullptr;
  TFormInventario2* f = nullptr;
};

TEST_F(FormInventario2, LivroComTermosEPlanilhaCommitados) {
  EXPECT_EQ(f->EditFilial->Text(), QString());
  // An empty date field shows only its mask, which is "/  /" once trimmed.
  EXPECT_EQ(f->EditDatIni->Text().trimmed(), QStringLiteral("/  /"));
  Preenche();
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(Pagina(QStringLiteral("Inventario2.htm")));
  // 34 is branch 1's 17 blue shirts in size P, doubled by the procedure.
  EXPECT_EQ(Estinv2().value(CamisaAzulP), 34) << "committed: another station sees the book's quantities";
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
  // The second button prints the table to the same Inventario.htm file, so the comparison that
  // follows checks the newer page.
  ClicaBotao(f->BitBtn2);
  EXPECT_TRUE(Pagina(QStringLiteral("Inventario2-Planilha.htm")));
  EXPECT_EQ(l.Abertos().size(), 2u);
}

// The book is not written with a blank date: the date is asked for, and
// nothing runs.
TEST_F(FormInventario2, LivroRecusaDataEmBranco) {
  const struct {
    TJvDateEdit* campo;
    const char* mensagem;
  } casos[] = {{f->EditDatIni, "Informe a Data Abertura do livro!"},
               {f->EditDatFim, "Informe a Data Encerramento do livro!"}};
  const QMap<int, int> antes = Estinv2();
  for (const auto& c : casos) {
    // Each pass refills every field, which restores the date that the previous pass blanked.
    Preenche();
    Redigita(c.campo, QString());
    // The answer is scripted with the exact text expected for that field; the form must then put
    // the focus back on the blank field.
    dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    ClicaBotao(f->BitBtn1);
    EXPECT_EQ(f->ActiveControl(), c.campo) << c.mensagem;
  }
  EXPECT_TRUE(l.Abertos().empty());
  EXPECT_EQ(Estinv2(), antes);
}

TEST_F(FormInventario2, FalhaDoProcedimentoNaoDeixaNadaPendente) {
  {
    SqlTeste s(l.a.Banco().Connect());
    // Sets every ESTINV2 of branch 1 to a known 7, so any change the procedure makes before it
    // fails would show up.
    s.Executa("update qtest set estinv2 = 7 where loja = 1");
    s.Transacao()->Commit();
    ExecutaDdl(s.Banco(), QStringLiteral("create exception TESTE_FALHA 'Inventário recusado'"));
    // The trigger raises the exception only when item 1004's ESTINV2 changes, so the procedure
    // fails partway through its updates.
    ExecutaDdl(s.Banco(), QStringLiteral("create trigger QTEST_FALHA for QTEST before update as begin "
                                         "if (new.codite = 1004 and new.estinv2 is distinct from old.estinv2) then "
                                         "exception TESTE_FALHA; end"));
  }
  const QMap<int, int> antes = Estinv2();
  Preenche();
  // The error box is let through unscripted; its count and text are checked right after the click.
  dialogos.AllowUnexpected = true;
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains(QStringLiteral("Inventário recusado")));
  // Every value is still 7: the updates made before item 1004 were rolled back as well.
  EXPECT_EQ(Estinv2(), antes);
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
  EXPECT_TRUE(f->BitBtn1->Enabled());
  EXPECT_TRUE(f->BitBtn2->Enabled());
  EXPECT_TRUE(l.Abertos().empty());
  {  // nothing holds the stock rows: another station updates them at once
    SqlTeste s(l.a.Banco().Connect());
    // This update would wait on a lock if the failed run had left the transaction open.
    s.Executa("update qtest set estconsig = 0 where loja = 1 and codite = 1001");
    s.Transacao()->Commit();
  }
}

}  // namespace
