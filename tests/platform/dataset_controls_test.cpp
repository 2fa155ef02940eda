// The data-aware controls on a real dataset, driven headless with real key
// events: the navigator's buttons and delete confirmation, edits that start
// an edit when typed into (and are refused when the dataset says no), check
// boxes and combos that store 'S'/'N', lookups, the grid in step with the
// dataset, and the CSV dataset.
#include "ScriptedDialogs.h"
#include "SqlTeste.h"
#include "TecladoNumerico.h"
#include "ibx/IBX.h"
#include "jvcl/JvCsvDataSet.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvDBSpinEdit.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with table P holding three products and table G holding two groups, all
// committed. A form owns the dataset on P and its data source, and every post or delete commits at
// once, so committed() sees the result from another connection.
class ControlsTest : public TesteComConexao {
protected:
  void SetUp() override {
    TesteComConexao::SetUp();
    // GRUPO holds a G code, but no foreign key is declared, so row 3 can have a null group and the
    // lookup tests use it as the empty case.
    ddl("create table P (ID integer not null primary key, NOME varchar(20), ATIVO char(1), NCM varchar(8), "
        "PRECO numeric(15,2), GRUPO integer)");
    ddl("create table G (CODIGO integer not null primary key, DESCRI varchar(20))");
    exec("insert into G values (10, 'CAMISAS')");
    exec("insert into G values (20, 'CALÇAS')");
    exec("insert into P values (1, 'um', 'S', '61091000', 1234.5, 10)");
    exec("insert into P values (2, 'dois', 'N', null, 20, 20)");
    exec("insert into P values (3, 'três', 'S', null, 3, null)");
    // CommitRetaining makes the rows visible to the second connection that committed() reads
    // through, and keeps this transaction open for the dataset.
    tr->CommitRetaining();

    form = new TForm(nullptr);
    // The dataset and the source are owned by the form, so deleting the form in TearDown frees
    // them with every control a test created on it.
    ds = new TIBDataSet(form);
    ds->Name = "IBDataSet1";
    ds->SetDatabase(conn.get());
    ds->SelectSQL()->Add("select * from P order by ID");
    ds->InsertSQL()->Add("insert into P values (:ID, :NOME, :ATIVO, :NCM, :PRECO, :GRUPO)");
    // ID is in the SET list too, and the row is found by :OLD_ID, so an edit that changes the key
    // still reaches its row.
    ds->ModifySQL()->Add("update P set ID = :ID, NOME = :NOME, ATIVO = :ATIVO, NCM = :NCM, PRECO = :PRECO, GRUPO = :GRUPO where ID = :OLD_ID");
    ds->DeleteSQL()->Add("delete from P where ID = :OLD_ID");
    // Without these commits the other connection would not see posted or deleted rows, and every
    // committed() check would see the old data.
    ds->AfterPost = [this](TDataSet*) { tr->CommitRetaining(); };
    ds->AfterDelete = [this](TDataSet*) { tr->CommitRetaining(); };
    src = new TDataSource(form);
    src->SetDataSet(ds);
  }
  void TearDown() override {
    delete form;
    // Flushes any events left pending by the controls that were just destroyed, before the next
    // test builds its own form.
    QApplication::processEvents();
  }
  // The committed rows, as another connection sees them.
  QStringList committed(const QString& columns = "ID, NOME") {
    // Each value is trimmed so fixed-width char values compare without padding, then the row is
    // joined with ':'. For example, row 1 with the default columns gives "1:um".
    QStringList out;
    for (QStringList row : LinhasConfirmadas(db, "select " + columns + " from P order by ID")) {
      for (QString& c : row) c = c.trimmed();
      out << row.join(":");
    }
    return out;
  }
  TDBEdit* edit(const QString& field) {
    // The edit is bound to the fixture's source and the named field, and the form owns it, so no
    // test frees it by hand.
    auto* e = new TDBEdit(form);
    e->SetDataSource(src);
    e->SetDataField(field);
    return e;
  }

  TForm* form = nullptr;
  TIBDataSet* ds = nullptr;
  TDataSource* src = nullptr;
};

TEST_F(ControlsTest, NavigatorButtonsReachTheDatabaseAndDeleteAsksFirst) {
  ScriptedDialogs dialogs;
  auto* nav = new TDBNavigator(form);
  nav->SetDataSource(src);
  TDBEdit* nome = edit("NOME");
  QList<TNavigateBtn> clicks;
  nav->OnClick = [&](TObject*, TNavigateBtn b) { clicks << b; };
  // The dataset is opened after the navigator is bound, so the button states checked below come
  // from the open dataset on row 1.
  ds->Open();
  EXPECT_EQ(nav->DataSource(), src);
  EXPECT_FALSE(nav->Button(nbFirst)->isEnabled()) << "already on the first row";
  EXPECT_TRUE(nav->Button(nbNext)->isEnabled());
  EXPECT_FALSE(nav->Button(nbPost)->isEnabled());

  // While the row is being entered, Post becomes available and Edit does not.
  nav->BtnClick(nbInsert);
  EXPECT_TRUE(nav->Button(nbPost)->isEnabled());
  EXPECT_FALSE(nav->Button(nbEdit)->isEnabled());
  // The key is set straight on the field, and the name goes through the bound edit's text.
  ds->FieldByName("ID")->SetAsInteger(4);
  nome->SetText("quatro");
  nav->BtnClick(nbPost);
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

  // The insert happened with row 1 current. The new row is current after the post and sits before
  // row 1.
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4) << "a new row goes in before the current one";

  // Edit followed by Cancel must bring the control back to the stored text, not leave the typed
  // one.
  nav->BtnClick(nbEdit);
  nome->SetText("QUATRO");
  nav->BtnClick(nbCancel);
  EXPECT_EQ(nome->Text(), "quatro") << "cancel shows the row as it was";

  // Next from the new row lands on ID 1, the row the two delete attempts target.
  nav->BtnClick(nbNext);
  // The first confirmation is answered Cancel, so the delete is dropped and all four rows remain
  // committed.
  dialogs.Answer(SDeleteRecordQuestion, IDCANCEL);
  nav->BtnClick(nbDelete);
  EXPECT_EQ(committed().size(), 4) << "a refused confirmation deletes nothing";
  dialogs.Answer(SDeleteRecordQuestion, IDOK);
  nav->BtnClick(nbDelete);
  EXPECT_EQ(committed(), QStringList({"2:dois", "3:três", "4:quatro"}));
  // Boxes() records each question shown. The first one asks with OK/Cancel buttons and a question
  // icon.
  EXPECT_EQ(dialogs.Boxes().at(0).flags, MB_OKCANCEL + MB_ICONQUESTION);
  EXPECT_EQ(clicks, QList<TNavigateBtn>({nbInsert, nbPost, nbEdit, nbCancel, nbNext, nbDelete, nbDelete}))
      << "OnClick follows every action, a refused delete too";

  // An abort in BeforeEdit: no edit, no OnClick, the row untouched.
  ds->BeforeEdit = [](TDataSet*) { Abort(); };
  clicks.clear();
  // This clicks the widget itself rather than calling BtnClick, so the abort is checked on the
  // path a mouse click takes.
  nav->Button(nbEdit)->click();
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(clicks.isEmpty());
  // Only the two delete questions were ever shown. The abort added no box.
  EXPECT_TRUE(dialogs.Boxes().size() == 2) << "silently";
}

TEST_F(ControlsTest, TypingIntoAnEditStartsTheEditAndPostWritesIt) {
  ScriptedDialogs dialogs;
  TDBEdit* nome = edit("NOME");
  TDBEdit* ncm = edit("NCM");
  TDBEdit* preco = edit("PRECO");
  auto* outro = new TEdit(form);
  ds->Open();
  // The mask is set after Open because the fields exist only from then on. The check at the end of
  // this test shows that the digits are stored without the mask's dots.
  ds->FieldByName("NCM")->EditMask = "9999.99.99;0;_";
  // With this format, 1234.5 is shown as "1.234,50": a point groups thousands and a comma starts
  // the decimals.
  ds->FieldByName("PRECO")->DisplayFormat = ",0.00";
  ShowAndActivate(form);
  EXPECT_EQ(nome->Text(), "um");
  EXPECT_EQ(preco->Text(), "1.234,50");
  // EditText applies the mask to the stored "61091000".
  EXPECT_EQ(ncm->EditText(), "6109.10.00");
  // The maximum length comes from the column's varchar(20).
  EXPECT_EQ(nome->MaxLength(), 20);

  nome->SetFocus();
  // Selecting all makes the typed text replace "um" instead of being added to it.
  nome->SelectAll();
  TypeText("Um Só");
  EXPECT_EQ(ds->State(), TDataSetState::dsEdit) << "typing started the edit";
  // Moving the focus is what writes the edit's text into the field. Typing alone only started the
  // edit.
  ncm->SetFocus();
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "Um Só") << "leaving the edit wrote the field";
  ncm->SelectAll();
  TypeText("62034200");
  preco->SetFocus();
  preco->SelectAll();
  // The keypad's decimal key, sent as a point by a US layout, types the comma.
  TypeText("99");
  // The key arrives as a point with the keypad modifier, and the edit enters it as the decimal
  // comma, so "99", the key and "9" read "99,9".
  QTest::sendKeyEvent(QTest::Click, preco, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
  TypeText("9");
  EXPECT_EQ(preco->Text(), "99,9");
  // The focus goes to an unbound edit so that PRECO's text is written into the field before Post.
  outro->SetFocus();
  ds->Post();
  EXPECT_EQ(committed("ID, NOME, NCM, PRECO").first(), "1:Um Só:62034200:99,9") << "the mask's dots are not stored";
  // Once the dataset is back in browse, the display format applies again and shows two decimals.
  EXPECT_EQ(preco->Text(), "99,90");

  // A row that refuses the edit refuses the keys as well.
  ds->BeforeEdit = [](TDataSet*) { Abort(); };
  nome->SetFocus();
  // The typed key is dropped, because the edit it would start is refused, and no box is shown.
  TypeText("x");
  EXPECT_EQ(nome->Text(), "Um Só");
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(dialogs.Boxes().empty());

  // A number that is not one: the error is shown and the focus stays.
  ds->BeforeEdit = nullptr;
  // The conversion error box has no scripted answer, so unexpected boxes are allowed from here on.
  dialogs.AllowUnexpected = true;
  preco->SetFocus();
  preco->SelectAll();
  TypeText("1a");
  // Leaving the edit tries to write "1a" into the numeric field. The write fails, one error box
  // appears, and the focus is held on the price edit.
  outro->SetFocus();
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_TRUE(preco->Focused());
  // Cancel drops the half-made edit, so the form is torn down with the dataset in browse.
  ds->Cancel();
}

TEST_F(ControlsTest, CheckBoxesAndCombosStoreTheirValues) {
  auto* ativo = new TDBCheckBox(form);
  ativo->SetDataSource(src);
  ativo->SetDataField("ATIVO");
  // A checked box stores "S" and an unchecked one stores "N".
  ativo->ValueChecked = "S";
  ativo->ValueUnchecked = "N";
  auto* combo = new TJvDBComboBox(form);
  combo->SetDataSource(src);
  combo->SetDataField("ATIVO");
  combo->Items()->Add("Sim");
  combo->Items()->Add("Não");
  // Values pair with Items by position, so "Sim" stores S and "Não" stores N.
  combo->Values()->Add("S");
  combo->Values()->Add("N");
  auto* grupos = new TIBQuery(form);
  grupos->SetDatabase(conn.get());
  // The groups are ordered by DESCRI, so CALÇAS comes before CAMISAS in the list.
  grupos->SQL()->Add("select CODIGO, DESCRI from G order by DESCRI");
  auto* srcGrupos = new TDataSource(form);
  srcGrupos->SetDataSet(grupos);
  auto* grupo = new TJvDBLookupCombo(form);
  grupo->SetDataSource(src);
  grupo->SetDataField("GRUPO");
  // The combo writes G's CODIGO into P's GRUPO and shows the matching DESCRI.
  grupo->SetLookupSource(srcGrupos);
  grupo->SetLookupField("CODIGO");
  grupo->SetLookupDisplay("DESCRI");
  grupos->Open();
  ds->Open();
  ShowAndActivate(form);

  // Row 1 has ATIVO 'S' and GRUPO 10, so all three controls show that row.
  EXPECT_TRUE(ativo->Checked());
  EXPECT_EQ(combo->Text(), "Sim");
  EXPECT_EQ(grupo->Text(), "CAMISAS");
  // Row 2 has 'N' and group 20.
  ds->Next();
  EXPECT_FALSE(ativo->Checked());
  EXPECT_EQ(combo->Text(), "Não");
  EXPECT_EQ(grupo->DisplayValue(), "CALÇAS");

  ativo->click();  // as the mouse does
  // The click started the edit through the data link and wrote "S" at once.
  EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(ds->FieldByName("ATIVO")->AsString(), "S");
  EXPECT_EQ(combo->Text(), "Sim") << "the other control of the column follows at once";
  // Index 1 maps to Values[1], which is N. That also unchecks the box bound to the same column.
  combo->setCurrentIndex(1);  // a choice in the list
  EXPECT_EQ(ds->FieldByName("ATIVO")->AsString(), "N");
  EXPECT_FALSE(ativo->Checked());
  // Choosing CAMISAS writes its code 10 and moves the lookup dataset onto that row.
  grupo->setCurrentIndex(grupo->findText("CAMISAS"));
  EXPECT_EQ(ds->FieldByName("GRUPO")->AsInteger(), 10);
  EXPECT_EQ(grupos->FieldByName("CODIGO")->AsInteger(), 10) << "the lookup list moved to the chosen row";
  ds->Post();
  // at(1) is row 2 in ID order.
  EXPECT_EQ(committed("ID, ATIVO, GRUPO").at(1), "2:N:10");

  ds->Next();
  // Row 3's GRUPO is null, which matches no list entry.
  EXPECT_EQ(grupo->ItemIndex(), -1) << "no group: no entry";
  ds->BeforeEdit = [](TDataSet*) { Abort(); };
  // Row 3 has ATIVO 'S'. With the edit refused, the click must not flip the box.
  ativo->click();
  EXPECT_TRUE(ativo->Checked()) << "a refused edit leaves the box as it was";
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST_F(ControlsTest, DateCalcSpinMemoAndTextControlsWriteTheirColumns) {
  // OBS is a text blob so that a memo can be bound to it.
  ddl("create table D (ID integer not null primary key, DATA date, VALOR numeric(15,2), QTD integer, OBS blob sub_type 1)");
  exec("insert into D values (1, '2024-03-05', 10.5, 3, 'linha 1')");
  tr->CommitRetaining();
  // Only a ModifySQL is given, and this test only edits the single row.
  auto* d = new TIBDataSet(form);
  d->SetDatabase(conn.get());
  d->SelectSQL()->Add("select * from D");
  d->ModifySQL()->Add("update D set DATA = :DATA, VALOR = :VALOR, QTD = :QTD, OBS = :OBS where ID = :OLD_ID");
  auto* s = new TDataSource(form);
  s->SetDataSet(d);
  auto* data = new TJvDBDateEdit(form);
  data->SetDataSource(s);
  data->SetDataField("DATA");
  auto* valor = new TJvDBCalcEdit(form);
  valor->SetDataSource(s);
  valor->SetDataField("VALOR");
  valor->SetDisplayFormat(",0.00");
  auto* qtd = new TJvDBSpinEdit(form);
  qtd->SetDataSource(s);
  qtd->SetDataField("QTD");
  auto* obs = new TDBMemo(form);
  obs->SetDataSource(s);
  obs->SetDataField("OBS");
  auto* rotulo = new TDBText(form);
  rotulo->SetDataSource(s);
  rotulo->SetDataField("VALOR");
  d->Open();
  // The field's format is what the TDBText shows ("R$ 10,50"). The calc edit keeps its own
  // ",0.00", so it shows "10,50".
  d->FieldByName("VALOR")->DisplayFormat = "R$ ,0.00";
  ShowAndActivate(form);
  // The date edit shows the short date format, with a two-digit year.
  EXPECT_EQ(data->Text(), "05/03/24");
  EXPECT_EQ(valor->Text(), "10,50");
  EXPECT_EQ(qtd->Value(), 3);
  EXPECT_EQ(obs->toPlainText(), "linha 1");
  EXPECT_EQ(rotulo->Text(), "R$ 10,50");

  // Moving through the edits without typing changes nothing.
  valor->SetFocus();
  data->SetFocus();
  obs->SetFocus();
  EXPECT_EQ(d->State(), TDataSetState::dsBrowse);

  valor->SetFocus();
  valor->SelectAll();
  // The first typed key starts the edit, so the dataset leaves browse right away.
  TypeText("1234,5");
  EXPECT_EQ(d->State(), TDataSetState::dsEdit);
  data->SetFocus();
  data->SelectAll();
  // Delete clears the selected date text. The empty mask is written as a null date, which the
  // query below checks.
  PressKey(VK_DELETE);
  qtd->SetFocus();
  // The Up arrow steps the spin edit from 3 to 4.
  PressKey(VK_UP);
  obs->SetFocus();
  PressKey(VK_END);
  // End followed by Return adds a line after "linha 1", and the memo stores the line break as
  // CRLF.
  PressKey(VK_RETURN);
  TypeText("linha 2");
  d->Post();
  tr->CommitRetaining();
  EXPECT_EQ(valor->Text(), "1.234,50");
  EXPECT_EQ(rotulo->Text(), "R$ 1.234,50");
  // A separate statement reads back what the post wrote, instead of trusting the dataset's buffer.
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select DATA, VALOR, QTD, OBS from D");
  q.ExecQuery();
  EXPECT_TRUE(q.FieldByName("DATA")->IsNull()) << "the empty date mask is no date";
  EXPECT_EQ(q.FieldByName("VALOR")->AsString(), "1234,5");
  EXPECT_EQ(q.FieldByName("QTD")->AsInteger(), 4);
  EXPECT_EQ(q.FieldByName("OBS")->AsString(), "linha 1\r\nlinha 2");
}

// Money the form gave no format of its own reads as everywhere else in the
// program, and a narrow column still shows its whole heading.
TEST_F(ControlsTest, GridShowsMoneyWithTwoDecimalsAndWholeHeadings) {
  auto* grid = new TDBGrid(form);
  grid->SetDataSource(src);
  TColumn* c1 = grid->Columns()->Add();
  c1->SetFieldName("NOME");
  // The caption is much wider than the 20-pixel column asked for below.
  c1->Title()->SetCaption(QStringLiteral("Dt.Quitação"));
  c1->SetWidth(20);
  TColumn* c2 = grid->Columns()->Add();
  c2->SetFieldName("PRECO");
  ds->Open();
  ShowAndActivate(form);
  const struct {
    int linha;
    const char* texto;
  } casos[] = {{0, "1.234,50"}, {1, "20,00"}, {2, "3,00"}};
  for (const auto& c : casos) EXPECT_EQ(grid->CellText(c.linha, 1), c.texto) << c.linha;
  // The column ends up at least as wide as its heading text, even though SetWidth asked for 20.
  EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Dt.Quitação")));
}

TEST_F(ControlsTest, GridFollowsTheDatasetBothWays) {
  auto* grid = new TDBGrid(form);
  grid->SetDataSource(src);
  grid->SetReadOnly(true);
  // The grid selects whole rows and has no dgEditing, so it starts out read-only.
  grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect});
  TColumn* c1 = grid->Columns()->Add();
  c1->SetFieldName("NOME");
  c1->Title()->SetCaption("Nome");
  c1->SetWidth(120);
  TColumn* c2 = grid->Columns()->Add();
  c2->SetFieldName("PRECO");
  c2->Title()->SetCaption("Preço");
  TColumn* clicked = nullptr;
  grid->OnTitleClick = [&](TColumn* c) { clicked = c; };
  ds->Open();
  ds->FieldByName("PRECO")->DisplayFormat = "###,##0.00";
  ShowAndActivate(form);

  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Preço");
  EXPECT_EQ(grid->columnWidth(0), 120);
  // All three rows are lines, which means the grid fetched past the first row that Open brings.
  EXPECT_EQ(grid->RowCountShown(), 3) << "the grid fetched the rows it shows";
  EXPECT_EQ(grid->CellText(0, 1), "1.234,50");
  // The numeric column is right-aligned.
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(grid->CurrentLine(), 0);

  grid->SelectLine(2);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  ds->Prior();
  EXPECT_EQ(grid->currentIndex().row(), 1);
  // The signal a real header click sends is emitted here, and it reaches OnTitleClick with the
  // second column.
  emit grid->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(clicked, c2);

  // The row being inserted is a line of its own until it is posted.
  ds->Insert();
  EXPECT_EQ(grid->RowCountShown(), 4);
  EXPECT_EQ(grid->CurrentLine(), 1);
  ds->FieldByName("ID")->SetAsInteger(9);
  ds->FieldByName("NOME")->SetAsString("nove");
  grid->SelectLine(3);  // moving away posts it
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(grid->RowCountShown(), 4);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(grid->CellText(1, 0), "nove");
  // The post was committed by AfterPost: rows 1, 2, 3 and 9.
  EXPECT_EQ(committed().size(), 4);

  // Filtered rows are not lines.
  ds->OnFilterRecord = [](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 2; };
  // Hiding ID 2 leaves lines for IDs 1, 9 and 3.
  ds->SetFiltered(true);
  EXPECT_EQ(grid->RowCountShown(), 3);

  // An editable grid writes a cell into its row.
  EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);
  grid->SetReadOnly(false);
  grid->SetOptions(TDBGridOptions{dgEditing, dgTitles, dgIndicator});
  ASSERT_TRUE(grid->model()->flags(grid->model()->index(2, 0)) & Qt::ItemIsEditable);
  // Writing a cell through the model starts an edit of that line's row.
  EXPECT_TRUE(grid->model()->setData(grid->model()->index(2, 0), "TRÊS"));
  EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  // Moving to another line posts the edit, and AfterPost commits it.
  grid->SelectLine(0);
  EXPECT_TRUE(committed().contains("3:TRÊS"));
}

// A data grid's cell of a number takes it as a number edit does: the
// keypad's decimal key types the comma whatever the layout sends, and a
// figure typed or pasted with a decimal point reaches the field as the
// figure it is. A text column keeps what the keys send, unless the form
// says its cell holds a figure.
TEST_F(ControlsTest, AGridCellOfANumberTakesItAsANumberEditDoes) {
  ScriptedDialogs dialogs;
  auto* grid = new TDBGrid(form);
  grid->SetDataSource(src);
  // With dgEditing on, each cell can be typed into.
  grid->SetOptions(TDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines});
  for (const char* campo : {"NOME", "PRECO", "NCM"}) grid->Columns()->Add()->SetFieldName(QLatin1String(campo));
  // Figuras on the NCM column returning true marks its text cell as holding a figure.
  grid->Columns()->Items(2)->Figuras = [] { return true; };
  auto* lay = new QVBoxLayout(form);
  lay->addWidget(grid);
  form->resize(400, 300);
  ds->Open();
  ShowAndActivate(form);
  const auto digita = [&](int col, const std::function<void()>& teclas) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, col)).center());
    teclas();
    PressKey(VK_RETURN);
  };
  const auto preco = [&] { return ds->FieldByName("PRECO")->AsCurrency(); };
  // The same "12,5" is typed on both layouts. The raw units are ten-thousandths, as the three
  // cases show: 12,5 is 125000.
  for (TLayoutTeclado layout : {TLayoutTeclado::US, TLayoutTeclado::ABNT2}) {
    digita(1, [&] { DigitaNoTeclado(QStringLiteral("12,5"), layout); });
    EXPECT_EQ(preco(), Currency::FromRaw(125000)) << NomeDoLayout(layout);
  }
  // In a number cell a decimal point is taken as the decimal separator, so "2.50" is 2.5.
  digita(1, [] { TypeText(QStringLiteral("2.50")); });
  EXPECT_EQ(preco(), Currency::FromRaw(25000));
  QApplication::clipboard()->setText(QStringLiteral("1.5"));
  digita(1, [] {
    // F2 enters the cell editor, Ctrl+A selects its text, and Ctrl+V pastes "1.5" over it.
    PressKey(VK_F2);
    PressKey('A', {ssCtrl});
    PressKey('V', {ssCtrl});
  });
  EXPECT_EQ(preco(), Currency::FromRaw(15000));
  // On the US layout the keys for "1,5" send a point, and a text column keeps it.
  digita(0, [] { DigitaNoTeclado(QStringLiteral("1,5"), TLayoutTeclado::US); });
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), QStringLiteral("1.5")) << "a text keeps the point";
  // The column marked as a figure turns the same keys into a comma.
  digita(2, [] { DigitaNoTeclado(QStringLiteral("1,5"), TLayoutTeclado::US); });
  EXPECT_EQ(ds->FieldByName("NCM")->AsString(), QStringLiteral("1,5")) << "a text the form says is a figure";
  grid->SelectLine(1);
  EXPECT_TRUE(committed("ID, PRECO").contains("1:1,5")) << committed("ID, PRECO").join(" ").toStdString();
}

TEST_F(ControlsTest, TheGridsIndicatorFollowsTheRowAndItsHeadersFollowTheirFont) {
  auto* grid = new TDBGrid(form);
  grid->SetDataSource(src);
  ds->Open();
  ShowAndActivate(form);
  // marks collects the vertical header text of every shown line.
  auto marks = [&] {
    QStringList m;
    for (int i = 0; i < grid->RowCountShown(); ++i) m << grid->model()->headerData(i, Qt::Vertical).toString();
    return m;
  };
  const QString seta(QChar(0x25B6));
  // The arrow mark is on the current row and empty on the others.
  EXPECT_EQ(marks(), QStringList({seta, "", ""}));
  ds->Next();
  ds->Next();
  EXPECT_EQ(marks(), QStringList({"", "", seta}));
  ds->Edit();
  // While the row is being edited, its mark becomes "I".
  EXPECT_EQ(marks(), QStringList({"", "", "I"}));
  ds->Cancel();
  ds->First();
  EXPECT_EQ(marks(), QStringList({seta, "", ""}));

  // Titles and marks are measured again in a larger font.
  const QSize titulos = grid->horizontalHeader()->sizeHint(), indicador = grid->verticalHeader()->sizeHint();
  QFont grande = grid->font();
  // The point size is tripled so that both headers must measure larger.
  grande.setPointSizeF(grande.pointSizeF() * 3);
  grid->horizontalHeader()->setFont(grande);
  grid->verticalHeader()->setFont(grande);
  EXPECT_GT(grid->horizontalHeader()->sizeHint().height(), titulos.height());
  EXPECT_GT(grid->verticalHeader()->sizeHint().width(), indicador.width());
}

TEST_F(ControlsTest, TheGridFetchesWhatItsLinesNeedAtOnceAndBeforeMovingPastTheLastRowFetched) {
  // These 37 inserts bring the table to 40 rows.
  for (int i = 4; i <= 40; ++i) exec(QStringLiteral("insert into P (ID, NOME) values (%1, 'p%1')").arg(i));
  tr->CommitRetaining();
  auto* grid = new TDBGrid(form);
  grid->SetDataSource(src);
  grid->SetReadOnly(true);
  // The grid is made eight default rows tall.
  grid->resize(300, 8 * grid->verticalHeader()->defaultSectionSize());
  ShowAndActivate(form);
  grid->SetFocus();
  // This is the last event processing in the test. After it, only work done synchronously can show
  // up.
  QApplication::processEvents();
  // From here on no event is processed: nothing the view would defer runs.
  ds->Open();
  // At least six lines are filled by Open itself, without any deferred fetch.
  EXPECT_GE(grid->RowCountShown(), 6) << "the visible lines are filled at once";
  for (int i = 0; i < 20; ++i) PressKey(grid, VK_DOWN);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 21);
  EXPECT_EQ(grid->CurrentLine(), 20);
}

TEST_F(ControlsTest, SearchPairControlsFollowTheLookupDataset) {
  auto* grupos = new TIBQuery(form);
  grupos->SetDatabase(conn.get());
  grupos->SQL()->Add("select CODIGO, DESCRI from G order by DESCRI");
  auto* srcGrupos = new TDataSource(form);
  srcGrupos->SetDataSet(grupos);
  auto* code = new TJvDBSearchEdit(form);
  // The search edit has a field but no source yet.
  code->SetDataField("CODIGO");
  code->SearchOptions = loCaseInsensitive;
  auto* name = new TJvDBSearchComboBox(form);
  name->SetDataSource(srcGrupos);
  name->SetDataField("DESCRI");
  QStringList selected;
  name->OnSelect = [&](TObject*) { selected << grupos->FieldByName("CODIGO")->AsString(); };
  grupos->Open();
  // The list follows the query's DESCRI order, and the current row is CALÇAS, code 20.
  EXPECT_EQ(name->Items()->lines(), QStringList({"CALÇAS", "CAMISAS"}));
  EXPECT_EQ(name->Text(), "CALÇAS");

  // Without a source, setting the text moves nothing: the dataset stays on code 20.
  code->SetText("10");  // detached: only text
  EXPECT_EQ(grupos->FieldByName("CODIGO")->AsInteger(), 20);
  // Attaching the source replaces the "10" with the current row's code.
  code->SetDataSource(srcGrupos);
  EXPECT_EQ(code->Text(), "20") << "attaching shows the current row's code";
  code->SetText("10");
  EXPECT_EQ(grupos->FieldByName("CODIGO")->AsInteger(), 10) << "attached, it searches";
  EXPECT_EQ(name->Text(), "CAMISAS");

  // Index 0 is CALÇAS. Emitting activated moves the dataset to code 20 before OnSelect records it,
  // and the search edit follows.
  name->setCurrentIndex(0);
  emit name->activated(0);  // the user's choice: the dataset moves before OnSelect
  EXPECT_EQ(selected, QStringList({"20"}));
  EXPECT_EQ(code->Text(), "20");

  // F5 reopens the list with rows added meanwhile.
  exec("insert into G values (30, 'BERMUDAS')");
  name->ReopenListSource();
  EXPECT_EQ(name->Items()->Count(), 3);
}

TEST_F(ControlsTest, EveryControlAnswersItsClassName) {
  const std::vector<std::pair<TControl*, QString>> controls = {
      {new TDBEdit(form), "TDBEdit"},
      {new TDBMemo(form), "TDBMemo"},
      {new TDBCheckBox(form), "TDBCheckBox"},
      {new TDBText(form), "TDBText"},
      {new TDBGrid(form), "TDBGrid"},
      {new TDBNavigator(form), "TDBNavigator"},
      {new TJvDBSearchEdit(form), "TJvDBSearchEdit"},
      {new TJvDBSearchComboBox(form), "TJvDBSearchComboBox"},
      {new TJvDBLookupCombo(form), "TJvDBLookupCombo"},
      {new TJvDBLookupEdit(form), "TJvDBLookupEdit"},
      {new TJvDBComboBox(form), "TJvDBComboBox"},
      {new TJvDBMaskEdit(form), "TJvDBMaskEdit"},
      {new TJvDBDateEdit(form), "TJvDBDateEdit"},
      {new TJvDBCalcEdit(form), "TJvDBCalcEdit"},
      {new TJvDBSpinEdit(form), "TJvDBSpinEdit"},
  };
  for (const auto& [c, name] : controls) EXPECT_EQ(c->ClassName(), name);
  // The CSV dataset is not a control, so it is checked separately on the stack.
  TJvCsvDataSet csv;
  EXPECT_EQ(csv.ClassName(), "TJvCsvDataSet");
}

TEST(CsvDataSet, ReadsAHeaderedFileIntoItsFields) {
  QTemporaryDir dir;
  const QString path = dir.filePath("municipios.csv");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file holds a heading, a plain row with a non-ASCII byte, a row of quoted fields with an
  // embedded comma and doubled quotes, a row with an empty first field, and a trailing blank line.
  f.write("CODIGO,NOME\r\n3550308,S\xe3o Paulo\r\n\"3304557\",\"Rio de Janeiro, RJ \"\"capital\"\"\"\r\n,vazio\r\n\r\n");
  f.close();
  TJvCsvDataSet csv;
  // FieldDef names the columns the file's heading must match.
  csv.FieldDef = "CODIGO,NOME";
  csv.FileName = path;
  csv.Open();
  QStringList rows;
  for (csv.First(); !csv.Eof(); csv.Next()) rows << csv.FieldByName("CODIGO")->AsString() + "|" + csv.FieldByName("NOME")->AsString();
  // The blank last line gives no row, and the empty CODIGO reads as "".
  EXPECT_EQ(rows, QStringList({"3550308|São Paulo", "3304557|Rio de Janeiro, RJ \"capital\"", "|vazio"}));
  csv.Close();

  // The same path is rewritten with a CIDADE heading that FieldDef does not define, so Open
  // throws.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("CODIGO,CIDADE\r\n1,x\r\n");
  f.close();
  EXPECT_THROW(csv.Open(), Exception) << "a heading that is not a defined field";

  // A file that does not exist opens as an empty dataset rather than failing.
  csv.FileName = dir.filePath("nao-existe.csv");
  csv.Open();
  EXPECT_TRUE(csv.Eof());
  EXPECT_EQ(csv.RecordCount(), 0);
}

}  // namespace
