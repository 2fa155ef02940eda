// The size-table register, headless and typed into with real keys: what the
// navigator and the edits write is committed at once, size table 1 stays as
// it is, a new table is numbered by its generator; and a picture of the
// window for a person to look at.
#include "session_fixture.h"
#include "SqlTeste.h"
#include "catalogue/UnitTabTam.h"
#include "shell/MenuFormularios.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "Interacao.h"
#include <QImage>
#include <QTableView>
#include <QToolButton>

namespace {

// Tables 20 and 21 are seeded before connecting, then the form is shown and activated so the key
// presses reach it.
class TabTam : public ::testing::Test {
protected:
  void SetUp() override {
    a.Sql({"insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04) values (20, 'ADULTO', 'P', 'M', 'G', 'GG')",
           "insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03) values (21, 'INFANTIL', '2', '4', '6')"});
    a.Conecta();
    f = NewForm<TFormTabTam>(Application);
    ShowAndActivate(f);
  }
  // When a test has already let the form free itself, the guarded pointer is null and the delete
  // does nothing.
  void TearDown() override {
    delete f.data();
    Application->ProcessMessages();
  }
  // What another connection sees (committed rows only):
  // "DESCRI|TAM01|TAM02|TAM03|TAM04", empty when there is no such table.
  QString Linha(int codigo) {
    const auto linhas = LinhasConfirmadas(
        a.Banco(), QStringLiteral("select DESCRI, TAM01, TAM02, TAM03, TAM04 from TABTAM where CODIGO = %1").arg(codigo));
    if (linhas.isEmpty()) return {};
    QStringList campos = linhas.first();
    // Trimmed so padded values compare as typed; an empty size gives a trailing field, as in
    // "Jeans Feminino|36|38|pp|".
    for (QString& c : campos) c = c.trimmed();
    return campos.join(QLatin1Char('|'));
  }
  int Gerador() {
    auto conn = a.Banco().Connect();
    TIBSQL q;
    q.SetDatabase(conn.get());
    // gen_id with step 0 reads the generator's current value without drawing a number, on its own
    // connection.
    q.SQL()->Add("select gen_id(GEN_TABTAM_ID, 0) from rdb$database");
    q.ExecQuery();
    return q.Fields(0)->AsInteger();
  }

  AmbienteSessao a;
  QPointer<TFormTabTam> f;
};

TEST_F(TabTam, SizeTableOneCannotBeEditedOrDeleted) {
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 1));
  const QString antes = Linha(1);
  // The edit button on table 1 leaves the dataset in browse.
  ClicaNavegador(f->DBNavigator1, nbEdit);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  Redigita(f->EditDescri, "OUTRA");
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse) << "typing does not start an edit either";
  // The edit shows the stored description again; the typed "OUTRA" is dropped.
  EXPECT_EQ(f->EditDescri->Text(), f->IBDataSet1->FieldByName("DESCRI")->AsString().trimmed());
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_TRUE(f->IBDataSet1->Locate("CODIGO", 1));
  EXPECT_EQ(Linha(1), antes);
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u) << "only the confirmation: the refusal is silent";
}

TEST_F(TabTam, NewTableTakesTheNextGeneratorValueAndIsCommittedAtOnce) {
  // The next number is the current generator value plus one; after the post the generator equals
  // it, so exactly one number was drawn.
  const int proximo = Gerador() + 1;
  ClicaNavegador(f->DBNavigator1, nbInsert);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  EXPECT_TRUE(f->EditDescri->Focused());
  TypeText("Jeans Feminino");
  Redigita(f->EditTam01, "36");
  Redigita(f->EditTam02, "38");
  Redigita(f->EditTam03, "pp");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), proximo);
  EXPECT_EQ(f->EditCodigo->Text(), QString::number(proximo));
  EXPECT_EQ(Linha(proximo), "Jeans Feminino|36|38|pp|") << "committed, sizes as typed";
  EXPECT_EQ(Gerador(), proximo);

  // The navigator's insert leaves exactly one new, empty row.
  ClicaNavegador(f->DBNavigator1, nbInsert);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  // While inserting, the grid shows one row more than the dataset; after cancel, the counts are
  // equal again.
  EXPECT_EQ(f->DBGrid1->RowCountShown(), f->IBDataSet1->RecordCount() + 1);
  EXPECT_EQ(f->EditDescri->Text(), "");
  ClicaNavegador(f->DBNavigator1, nbCancel);
  EXPECT_EQ(f->DBGrid1->RowCountShown(), f->IBDataSet1->RecordCount());
  EXPECT_EQ(Gerador(), proximo) << "no number drawn for a row never posted";
}

TEST_F(TabTam, EditsAndDeletesOfOtherTablesAreCommitted) {
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 21));
  Redigita(f->EditDescri, "INFANTIL 2");
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsEdit);
  // The row is already in edit from the previous typing, so TAM04 joins the same change before the
  // post.
  Redigita(f->EditTam04, "8");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha(21), "INFANTIL 2|2|4|6|8");

  Redigita(f->EditDescri, "DESCARTADO");
  ClicaNavegador(f->DBNavigator1, nbCancel);
  EXPECT_EQ(f->EditDescri->Text(), "INFANTIL 2");
  EXPECT_EQ(Linha(21), "INFANTIL 2|2|4|6|8");

  // Two answers are queued: the first delete is cancelled and leaves the row, the second is
  // confirmed and removes it.
  a.dialogos.Answer(SDeleteRecordQuestion, IDCANCEL).Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linha(21), "INFANTIL 2|2|4|6|8");
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linha(21), "");
  EXPECT_FALSE(f->IBDataSet1->Locate("CODIGO", 21));
}

TEST_F(TabTam, EscapeAsksBeforeClosingAndTheMenuEntryOpensIt) {
  a.dialogos.Answer("Deseja fechar a janela?", IDNO).Answer("Deseja fechar a janela?", IDYES);
  f->EditDescri->SetFocus();
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(f->isVisible());
  // 36 is MB_YESNO (4) plus MB_ICONQUESTION (32).
  EXPECT_EQ(a.dialogos.Boxes().at(0).flags & 0xFFFF, 36) << "Yes/No with the question icon";
  PressKey(VK_ESCAPE);
  Application->ProcessMessages();
  // The guarded pointer is cleared when the form is freed, which happens once the deferred events
  // are processed.
  EXPECT_TRUE(f.isNull()) << "the form frees itself when closed";

  const TFabricaFormulario fabrica = FabricaDoMenu("Tamanhos", "TFormTabTam");
  ASSERT_TRUE(fabrica);
  TForm* aberto = fabrica(Application);
  aberto->AfterConstruction();
  EXPECT_EQ(aberto->ClassName(), "TFormTabTam");
  EXPECT_EQ(aberto->Text(), "Tabela de Tamanhos");
  EXPECT_TRUE(aberto->isVisible());
  delete aberto;
}

TEST_F(TabTam, PictureOfTheRegister) {
  a.Sql({"insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04, TAM05, TAM06) values "
         "(22, 'CALÇADOS', '33', '34', '35', '36', '37', '38')"});
  f->IBDataSet1->Close();
  f->IBDataSet1->Open();
  f->IBDataSet1->Locate("CODIGO", 20);
  Application->ProcessMessages();
  EXPECT_EQ(f->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Código");
  // Column 0 is the code and column 1 the description, so size n is in column n + 1: column 14 is
  // headed "13".
  EXPECT_EQ(f->DBGrid1->model()->headerData(14, Qt::Horizontal).toString(), "13");
  const QString arquivo = TestDatabase::OutputDir() + "/tabtam_register.png";
  const QImage img = f->grab().toImage();
  ASSERT_TRUE(img.save(arquivo, "PNG"));
  // The whole window in the form's colour, the grid drawn in it with its
  // rows' texts, and the current row (code 20) in the highlight colour.
  ASSERT_EQ(img.size(), f->size() * img.devicePixelRatio());
  // A pixel near the corner must be the form's window colour.
  EXPECT_EQ(img.pixelColor(1, 1), f->palette().color(QPalette::Window));
  QTableView* grade = f->DBGrid1;
  // The description cell of the current row, which is code 20 after the Locate.
  const QRect celula = grade->visualRect(grade->model()->index(grade->currentIndex().row(), 1));
  ASSERT_TRUE(celula.isValid());
  const QColor fundo = grade->palette().color(QPalette::Highlight);
  int destaque = 0, letras = 0;
  // Two pixels are left out on each side so the cell's borders are not counted.
  for (int x = celula.left() + 2; x < celula.right() - 1; ++x)
    for (int y = celula.top() + 2; y < celula.bottom() - 1; ++y) {
      // Viewport coordinates are mapped to the form and scaled by the device pixel ratio to
      // address the grabbed image.
      const QColor c = img.pixelColor(grade->viewport()->mapTo(f.data(), QPoint(x, y)) * img.devicePixelRatio());
      destaque += c == fundo;
      // A pixel whose grey level differs from the highlight by more than 60 is counted as text.
      letras += std::abs(qGray(c.rgb()) - qGray(fundo.rgb())) > 60;
    }
  EXPECT_GT(destaque, celula.width() * celula.height() / 2) << "the current row is highlighted";
  EXPECT_GT(letras, 20) << "its text is drawn over the highlight";
}

}  // namespace
