// The pending-label queue against the server: the list per branch and per
// brand, printing a row to a file port, the confirmation that clears exactly
// what was printed (labels raised meanwhile and tags the engine did not make
// stay pending), a printer that cannot be reached, and the discard.
#include "os/PrinterPort.h"
#include "session_fixture.h"
#include "SqlTeste.h"
#include "etiquetas_fixture.h"
#include "labels/FilaEtiquetas.h"
#include "labels/UnitEtiquetas.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

// The scripted host, with something to do while a given box is up (what
// another workstation does before the user answers).
class DialogosComAcao : public ScriptedDialogs {
public:
  // Called with the box text before the scripted answer is returned, so a test can change the
  // database while the box is still open.
  std::function<void(const QString&)> AoMostrar;
  int MessageBox(const QString& text, const QString& caption, int flags) override {
    if (AoMostrar) AoMostrar(text);
    return ScriptedDialogs::MessageBox(text, caption, flags);
  }
};

// Used both as the key for scripted answers and to recognise the box in AoMostrar.
const QString Confirma = QStringLiteral("TEM CERTEZA QUE AS ETIQUETAS FORAM IMPRESSAS CORRETAMENTE?");

class Fila : public ::testing::Test {
protected:
  void SetUp() override {
    // Branch 2 has pending labels on items 100 (2), 101 (1), 110 (1) and 120 (3), and branch 1 has
    // 4 on item 100. Item 120 is in group 3 (TIPETI 5), the others in group 2 (TIPETI 1). Items
    // 100 and 101 are brand 2, and item 110 is brand 1.
    a.Sql({
        "insert into FILIAIS (CODIGO, NOMFAN, NOMETI) values (2, 'LOJA 2', 'LOJA DOIS   ')",
        "insert into MARCAS (CODIGO, DESCRI) values (2, 'ACME')",
        "insert into GREST (CODIGO, DESCRI, TIPETI) values (2, 'CAMISETAS', 1)",
        "insert into GREST (CODIGO, DESCRI, TIPETI) values (3, 'GRANDES', 5)",
        "insert into MERCAD (CODMER, TABTAM, UNID, CODTRI, DESCRI, MARCA, GRUPO, REFER, PREVEN, PRECUS, USAETI)"
        " values (10, 1, 'PC', '00', 'CAMISETA ALGODÃO', 2, 2, 'R10', 89.90, 40, 'S')",
        "insert into MERCAD (CODMER, TABTAM, UNID, CODTRI, DESCRI, MARCA, GRUPO, REFER, PREVEN, PRECUS, USAETI)"
        " values (11, 1, 'PC', '00', 'BERMUDA', 1, 2, 'R11', 59.90, 30, 'S')",
        "insert into MERCAD (CODMER, TABTAM, UNID, CODTRI, DESCRI, MARCA, GRUPO, REFER, PREVEN, PRECUS, USAETI)"
        " values (12, 1, 'PC', '00', 'CASACO', 2, 3, 'R12', 199.90, 90, 'S')",
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (100, 10, 'AZUL', 'M', 1001)",
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (101, 10, 'AZUL', 'G', 1002)",
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (110, 11, 'PRETO', '40', 1101)",
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (120, 12, 'CINZA', 'U', 1201)",
        "insert into QTEST (CODITE, LOJA, ESTATU, ETIPEN) values (100, 2, 5, 2)",
        "insert into QTEST (CODITE, LOJA, ESTATU, ETIPEN) values (101, 2, 5, 1)",
        "insert into QTEST (CODITE, LOJA, ESTATU, ETIPEN) values (110, 2, 5, 1)",
        "insert into QTEST (CODITE, LOJA, ESTATU, ETIPEN) values (120, 2, 5, 3)",
        "insert into QTEST (CODITE, LOJA, ESTATU, ETIPEN) values (100, 1, 5, 4)",
    });
    a.Conecta();
    // Ports go to the temporary directory, and the tag file lives in it.
    os::SetPortDir(pasta.path());
    FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
    FormBib->Modimpcb = 2;
    // The parameters and the buffer are global state, so they are reset here and again in
    // TearDown, keeping one test's settings out of the next.
    CarregaParametros(QList<QPair<QString, QString>>{});
    LimpaBufferEtiquetas();
  }
  void TearDown() override {
    os::SetPortDir(QString());
    // The QPointer is null if the form was already deleted, and deleting null does nothing.
    // ProcessMessages then runs what the deletion queued.
    delete f.data();
    Application->ProcessMessages();
    CarregaParametros(QList<QPair<QString, QString>>{});
    LimpaBufferEtiquetas();
  }
  void Abre() {
    // The form is built through the same factory the menu uses. The cast fails, and the ASSERT
    // stops the test, if the factory makes another type.
    f = dynamic_cast<TFormEtiquetas*>(FabricaDoMenu(QStringLiteral("CodigodeBarras"))(Application));
    ASSERT_TRUE(f);
  }
  // "branch:pending" of every stock row, as committed.
  QString Pendentes(int codite) {
    QStringList r;
    for (const auto& l : LinhasConfirmadas(a.Banco(), QStringLiteral("select loja, etipen from qtest where codite = %1 order by loja").arg(codite)))
      r << l[0] + QLatin1Char(':') + QString::number(l[1].toDouble());
    return r.join(QLatin1Char(' '));
  }
  void Seleciona(int loja, int marca = 0) {
    // Leaves the query's cursor on the matching row, which is what the buttons act on. A missing
    // row fails the test.
    auto* q = f->IBQueryEtiPen;
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("LOJA")->AsInteger() == loja && q->FieldByName("MARCA")->AsInteger() == marca) return;
    FAIL() << "no row for branch " << loja << " brand " << marca;
  }
  // Reads the tag file that the form printed to.
  QStringList Trabalho() { return TesteEtiquetas::Linhas(TesteEtiquetas::LeArquivo(FormBib->Ptaimpcb)); }

  AmbienteSessao a;
  DialogosComAcao dialogos;
  QTemporaryDir pasta;
  QPointer<TFormEtiquetas> f;
};

TEST_F(Fila, PrintsTheRowAndClearsExactlyWhatWasPrinted) {
  Abre();
  // Index 0 is model 1; the Zebra test picks index 4 for model 5.
  EXPECT_EQ(f->ComboTipEti->ItemIndex(), 0);
  Seleciona(2);
  // 4 = 2 + 1 + 1 from items 100, 101 and 110, the model-1 rows of branch 2.
  EXPECT_EQ(f->BitBtn2->Text(), QStringLiteral("4 etiqueta(s) a imprimir para a loja selecionada"));

  // Answering No keeps every count.
  dialogos.Answer(Confirma, IDNO);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Pendentes(100), QStringLiteral("1:4 2:2"));
  EXPECT_EQ(Trabalho().count(QStringLiteral("E")), 2) << "four tags of layout 1: a full row and the last one";
  // 4 tags × 2 = 8.
  EXPECT_EQ(Trabalho().filter(QStringLiteral("LOJA DOIS")).size(), 8) << "the branch's shop name, trimmed, twice a tag";
  EXPECT_EQ(Trabalho().filter(QRegularExpression(QStringLiteral("^10220000008\\d{4}F02$"))).size(), 4);

  // Another station raises item 101's labels before the user answers Yes.
  dialogos.AoMostrar = [this](const QString& texto) {
    if (texto == Confirma) a.Sql({"update QTEST set ETIPEN = 5 where CODITE = 101 and LOJA = 2"});
  };
  dialogos.Answer(Confirma, IDYES);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Pendentes(100), QStringLiteral("1:4 2:0"));
  EXPECT_EQ(Pendentes(110), QStringLiteral("2:0"));
  // One tag of item 101 was printed, but the count was changed to 5 meanwhile. It stays at 5, not
  // 4, so confirming does not subtract from a row that changed.
  EXPECT_EQ(Pendentes(101), QStringLiteral("2:5")) << "raised meanwhile: still pending";
  EXPECT_EQ(Pendentes(120), QStringLiteral("2:3")) << "another label model";
  Seleciona(2);
  // Only item 101's five raised labels are left for model 1.
  EXPECT_EQ(f->BitBtn2->Text(), QStringLiteral("5 etiqueta(s) a imprimir para a loja selecionada"));
  ASSERT_TRUE(f->grab().save(TestDatabase::OutputDir() + "/etiquetas_fila.png", "PNG"));  // for a person to look at
}

TEST_F(Fila, TagsTheEngineDidNotMakeAreNotCountedAsPrinted) {
  // Turns on tier 2 of the price tiers, with a value of 80.
  FormBib->EtiparUsa = QStringLiteral("S");
  FormBib->EtiparUsaNN[2] = QStringLiteral("S");
  FormBib->EtiparValNN[2] = 80;  // the 59,90 shorts stay below every tier
  Abre();
  Seleciona(2);
  dialogos.Answer(Confirma, IDYES);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Pendentes(100), QStringLiteral("1:4 2:0"));
  EXPECT_EQ(Pendentes(110), QStringLiteral("2:1"));
}

TEST_F(Fila, APrinterThatCannotBeReachedLeavesEveryLabelPending) {
  // A path inside a directory that does not exist, tried with both modes.
  FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("sem/pasta/etiquetas.prn"));
  for (int modo : {1, 2}) {
    FormBib->Modimpcb = modo;
    Abre();
    Seleciona(2);
    dialogos.Clear();
    // The one box, the error, is answered OK; a confirmation would be a second box.
    dialogos.Answer(IDOK);
    ClicaBotao(f->BitBtn2);
    ASSERT_EQ(dialogos.Boxes().size(), 1u) << "no confirmation is asked";
    EXPECT_TRUE(dialogos.Boxes()[0].text.contains(FormBib->Ptaimpcb)) << qPrintable(dialogos.Boxes()[0].text);
    EXPECT_EQ(dialogos.Boxes()[0].caption, QStringLiteral("K7 - Aviso do Sistema")) << "the queue's own box";
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(f->BitBtn2->Enabled());
    EXPECT_EQ(Pendentes(100), QStringLiteral("1:4 2:2"));
    EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
    EXPECT_EQ(EstadoEtiquetas().PortaEtiquetas, 0);
    // Deleted each round, so the next Abre opens a fresh form.
    delete f.data();
  }
}

TEST_F(Fila, TheZebraModelPrintsAnOddBatchAsZebraJobs) {
  Abre();
  EscolheNaLista(f->ComboTipEti, 4);  // model 5
  Seleciona(2);
  // 3 = item 120's three pending tags.
  EXPECT_EQ(f->BitBtn2->Text(), QStringLiteral("3 etiqueta(s) a imprimir para a loja selecionada"));
  dialogos.Answer(Confirma, IDYES);
  ClicaBotao(f->BitBtn2);
  const QStringList job = Trabalho();
  // Three tags give one full row and one odd tag, and each ends with ^XZ.
  EXPECT_EQ(job.count(QStringLiteral("^XZ")), 2) << "a full row and the odd last tag, both Zebra jobs";
  EXPECT_EQ(job.filter(QStringLiteral("^B2")).size(), 3);
  EXPECT_FALSE(job.contains(QStringLiteral("E")));
  EXPECT_EQ(Pendentes(120), QStringLiteral("2:0"));
  // Model-1 rows are not touched by printing model 5.
  EXPECT_EQ(Pendentes(100), QStringLiteral("1:4 2:2"));
}

TEST(FilaMarca, BrandTextOfTheTags) {
  TEtiquetaPendente e;
  e.Marca = QStringLiteral("123 ");
  e.MarcaDescri = QStringLiteral(" CONFECCOES EXEMPLO DO SUL ");  // 25 characters trimmed
  CarregaParametros(QList<QPair<QString, QString>>{});
  // The trimmed description is cut to 20 characters.
  EXPECT_EQ(MarcaDaEtiqueta(e), QStringLiteral("CONFECCOES EXEMPLO D"));
  CarregaParametros({{QStringLiteral("CODIGO DA MARCA NA ETIQUETA"), QStringLiteral("SIM")}});
  // With the parameter, the result is the trimmed code, '-', and the description, still 20 in all:
  // 4 + 16.
  EXPECT_EQ(MarcaDaEtiqueta(e), QStringLiteral("123-CONFECCOES EXEMP"));
  CarregaParametros(QList<QPair<QString, QString>>{});
}

TEST_F(Fila, PerBrandListAndDiscard) {
  Abre();
  // Checking CheckBox1 lists the pending labels per branch and brand.
  f->CheckBox1->SetChecked(true);
  // Brand 2 in branch 2 has items 100 (2) and 101 (1), so 3.
  Seleciona(2, 2);
  EXPECT_EQ(f->BitBtn1->Text(), QStringLiteral("3 etiqueta(s) a descartar para a loja e marca selecionada"));
  EXPECT_EQ(f->IBQueryEtiPen->FieldByName("DESCRI")->AsString().trimmed(), QStringLiteral("ACME"));
  dialogos.Answer(QStringLiteral("TEM CERTEZA QUE NÃO QUER IMPRIMIR ESTAS ETIQUETAS?"), IDYES);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Pendentes(100), QStringLiteral("1:4 2:0"));
  EXPECT_EQ(Pendentes(101), QStringLiteral("2:0"));
  EXPECT_EQ(Pendentes(110), QStringLiteral("2:1")) << "another brand";
  EXPECT_EQ(Pendentes(120), QStringLiteral("2:3")) << "another label model";

  // Clears every count, then unchecking refreshes the list to show nothing pending and both
  // buttons disabled.
  a.Sql({"update QTEST set ETIPEN = 0"});
  f->CheckBox1->SetChecked(false);
  EXPECT_EQ(f->BitBtn2->Text(), QStringLiteral("Nenhuma etiqueta a imprimir para a loja selecionada"));
  EXPECT_EQ(f->BitBtn1->Text(), QStringLiteral("Nenhuma etiqueta a descartar para a loja selecionada"));
  EXPECT_FALSE(f->BitBtn2->Enabled());
  EXPECT_FALSE(f->BitBtn1->Enabled());
}

}  // namespace
