// The editable dataset against the real server: rows written through its
// statements, keys changed under :OLD_ parameters, generator keys, silent
// aborts in before-events, filters, Locate, bookmarks, formats and masks.
#include "SqlTeste.h"
#include "ibx/IBX.h"
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Each test gets table T with three committed rows, generator GEN_T set to 100, and a dataset with
// its five statements that takes ID from the generator. The dataset is not opened here and commits
// nothing by itself, so each test decides when its work is committed.
class DataSetTest : public TesteComConexao {
protected:
  void SetUp() override {
    TesteComConexao::SetUp();
    ddl("create table T (ID integer not null primary key, NOME varchar(20), VALOR numeric(15,2), DATA date, SIGLA char(4))");
    ddl("create generator GEN_T");
    ddl("set generator GEN_T to 100");
    exec("insert into T values (1, 'um', 10.50, '2024-03-05', 'A')");
    exec("insert into T values (2, 'dois', 20, null, 'B')");
    exec("insert into T values (3, 'Três', 1234.56, null, 'C')");
    tr->CommitRetaining();

    ds = new TIBDataSet(conn.get());
    ds->Name = "IBDataSet1";
    ds->SetDatabase(conn.get());
    ds->SelectSQL()->Add("select * from T order by ID");
    ds->InsertSQL()->Add("insert into T (ID, NOME, VALOR, DATA, SIGLA) values (:ID, :NOME, :VALOR, :DATA, :SIGLA)");
    // The row is found by :OLD_ID, so a post that changed ID still updates the right row.
    ds->ModifySQL()->Add("update T set ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA, SIGLA = :SIGLA where ID = :OLD_ID");
    ds->DeleteSQL()->Add("delete from T where ID = :OLD_ID");
    // RefreshSQL re-reads one row by its current ID, after a post and on Refresh.
    ds->RefreshSQL()->Add("select * from T where ID = :ID");
    // A row posted without an ID takes the generator's next value, 101 here.
    ds->GeneratorField.Generator = "GEN_T";
    ds->GeneratorField.Field = "ID";
  }

  // What another connection sees: only committed work, "ID:NOME:VALOR".
  QStringList committedRows() {
    QStringList out;
    // Numeric values come back with a comma and without trailing zeros, for example "1:um:10,5".
    for (const QStringList& row : LinhasConfirmadas(db, "select ID, NOME, VALOR from T order by ID")) out << row.join(":");
    return out;
  }

  TIBDataSet* ds = nullptr;
};

TEST_F(DataSetTest, InsertEditDeleteReachTheDatabaseThroughTheirStatements) {
  ds->AfterPost = [this](TDataSet*) { tr->CommitRetaining(); };
  ds->AfterDelete = [this](TDataSet*) { tr->CommitRetaining(); };
  ds->Open();
  // Open fetches only the first row. Last fetches the rest.
  EXPECT_EQ(ds->RecordCount(), 1) << "rows are fetched as the cursor moves";
  ds->Last();
  EXPECT_EQ(ds->RecordCount(), 3);

  ds->Append();
  EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
  ds->FieldByName("NOME")->SetAsString("quatro");
  // VALOR takes the Brazilian text "1.234,56".
  ds->FieldByName("VALOR")->SetAsString("1.234,56");
  ds->Post();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 101) << "the generator numbers a row posted without a key";
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

  ds->Locate("ID", 2);
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("DOIS");
  ds->Post();

  ds->Locate("ID", 1);
  // Deleting row 1 makes the next row, ID 2, current.
  ds->Delete();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2) << "the next row becomes current";

  EXPECT_EQ(committedRows(), QStringList({"2:DOIS:20", "3:Três:1234,56", "101:quatro:1234,56"}));

  ds->Insert();
  // A key given by hand means the generator is not used.
  ds->FieldByName("ID")->SetAsInteger(50);
  ds->FieldByName("NOME")->SetAsString("cinquenta");
  ds->Post();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 50) << "a key given by hand is kept";
  ds->Insert();
  ds->FieldByName("NOME")->SetAsString("esquecido");
  // The cancelled insert posts nothing, which leaves 2, 3, 50 and 101.
  ds->Cancel();
  EXPECT_EQ(committedRows().size(), 4);
}

// A closed dataset has no fields: a row is neither added nor changed there,
// and the dataset stays closed (an event would find none of its fields).
TEST_F(DataSetTest, AClosedDatasetTakesNoNewRowNorEdit) {
  bool inserido = false;
  ds->AfterInsert = [&](TDataSet*) { inserido = true; };
  // Each of the three calls must throw the dataset's named message and leave it inactive.
  for (const auto& [operacao, faz] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"insert", [this] { ds->Insert(); }}, {"append", [this] { ds->Append(); }}, {"edit", [this] { ds->Edit(); }}}) {
    try {
      faz();
      ADD_FAILURE() << operacao << " went through";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, QStringLiteral("IBDataSet1: operação não permitida num conjunto de dados fechado.")) << operacao;
    }
    EXPECT_EQ(ds->State(), TDataSetState::dsInactive) << operacao;
  }
  // AfterInsert never ran for any of the refused calls.
  EXPECT_FALSE(inserido);
  EXPECT_EQ(committedRows().size(), 3);
}

TEST_F(DataSetTest, OldParametersKeyAnUpdateAfterTheKeyChanged) {
  ds->Open();
  ds->Edit();
  // The key changes from 1 to 10. The update still finds the row because :OLD_ID is 1.
  ds->FieldByName("ID")->SetAsInteger(10);
  ds->FieldByName("NOME")->SetAsString("dez");
  ds->Post();
  tr->CommitRetaining();
  EXPECT_EQ(committedRows(), QStringList({"2:dois:20", "3:Três:1234,56", "10:dez:10,5"}));
  // And the old key of a later edit is the new one.
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("DEZ");
  ds->Post();
  tr->CommitRetaining();
  EXPECT_EQ(committedRows().last(), "10:DEZ:10,5");
}

TEST_F(DataSetTest, AbortInABeforeEventCancelsSilentlyAndLeavesTheDatabaseUntouched) {
  // The abort fires only on row 1, and the same handler guards Delete.
  ds->BeforeEdit = [](TDataSet* d) {
    if (d->FieldByName("ID")->AsInteger() == 1) Abort();
  };
  ds->BeforeDelete = ds->BeforeEdit;
  ds->BeforePost = [](TDataSet* d) {
    if (d->FieldByName("NOME")->AsString().isEmpty()) Abort();
  };
  ds->Open();
  // Abort reaches a direct caller as EAbort. The dataset stays in browse and shows no message.
  EXPECT_THROW(ds->Edit(), EAbort);
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
  EXPECT_THROW(ds->Delete(), EAbort);
  // Still one fetched row: row 1 was not deleted.
  EXPECT_EQ(ds->RecordCount(), 1);

  ds->Append();
  // An empty NOME makes BeforePost abort, and the row stays in insert.
  EXPECT_THROW(ds->Post(), EAbort);
  EXPECT_EQ(ds->State(), TDataSetState::dsInsert) << "the row stays in entry with what was typed";
  ds->Cancel();
  tr->CommitRetaining();
  EXPECT_EQ(committedRows(), QStringList({"1:um:10,5", "2:dois:20", "3:Três:1234,56"}));

  // A before-event that aborts before the generator runs draws no number.
  ds->Append();
  EXPECT_THROW(ds->Post(), EAbort);
  ds->FieldByName("NOME")->SetAsString("x");
  ds->Post();
  // Getting 101 shows that the aborted first post drew no number from the generator.
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 101);
}

TEST_F(DataSetTest, MovingAwayPostsAPendingEditAndDropsAnUntouchedNewRow) {
  ds->Open();
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("UM");
  // Moving to the next row posts the pending edit.
  ds->Next();
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
  ds->Insert();
  // An insert with nothing typed is dropped by First, not posted.
  ds->First();
  EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
  ds->Last();
  EXPECT_EQ(ds->RecordCount(), 3) << "the untouched new row was dropped, not posted";
  tr->CommitRetaining();
  EXPECT_EQ(committedRows().first(), "1:UM:10,5");
}

TEST_F(DataSetTest, RequiredFieldAndDatabaseErrorsKeepTheRowInEntry) {
  // Clearing GeneratorField leaves ID null, so the dataset's own required-field check refuses the
  // post.
  ds->GeneratorField = TIBGeneratorField();
  ds->Open();
  ds->Append();
  ds->FieldByName("NOME")->SetAsString("sem chave");
  try {
    ds->Post();
    FAIL() << "posted without its key";
  } catch (const EIBError& e) {
    EXPECT_EQ(e.Message, "O campo 'ID' precisa ser preenchido");
  }
  ds->FieldByName("ID")->SetAsInteger(2);
  // ID 2 already exists. The database refuses the row, and it stays in insert with its NOME.
  EXPECT_THROW(ds->Post(), EIBError) << "duplicate key refused by the database";
  EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "sem chave");
}

TEST_F(DataSetTest, RefreshStatementReadsBackWhatATriggerChanged) {
  // The trigger uppercases NOME on every insert and update. RefreshSQL brings the uppercased value
  // back after the post.
  ddl("create trigger T_BI for T active before insert or update as begin new.NOME = upper(new.NOME); end");
  ds->Open();
  ds->Append();
  ds->FieldByName("NOME")->SetAsString("minúsculo");
  ds->Post();
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "MINÚSCULO");
  // The navigator's refresh re-reads the current row only.
  exec("update T set VALOR = 99 where ID = 101");
  ds->Refresh();
  EXPECT_EQ(ds->FieldByName("VALOR")->AsString(), "99");
}

TEST_F(DataSetTest, FilterLocateAndBookmarks) {
  ds->Open();
  // The filter hides ID 2, and Last fetches the rest, so two rows remain.
  ds->OnFilterRecord = [](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 2; };
  ds->SetFiltered(true);
  ds->Last();
  EXPECT_EQ(ds->RecordCount(), 2);
  ds->First();
  ds->Next();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3) << "the filtered row is skipped";
  EXPECT_FALSE(ds->Locate("ID", 2)) << "nor can it be found";
  ds->SetFiltered(false);

  // Matching is case-sensitive by default, so "DOIS" does not find "dois".
  EXPECT_FALSE(ds->Locate("NOME", "DOIS"));
  EXPECT_TRUE(ds->Locate("NOME", "DOIS", loCaseInsensitive));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
  // "tr" matches the start of "Três" only when partial keys are allowed.
  EXPECT_FALSE(ds->Locate("NOME", "tr", loCaseInsensitive)) << "whole value unless partial";
  EXPECT_TRUE(ds->Locate("NOME", "tr", loCaseInsensitive | loPartialKey));
  // "1" is converted for the integer column. "x1" is no number and finds nothing.
  EXPECT_TRUE(ds->Locate("ID", "1")) << "a number given as text";
  EXPECT_FALSE(ds->Locate("ID", "x1"));

  // The bookmark is taken on row 1, where the last Locate left the dataset.
  const TBookmark b = ds->GetBookmark();
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  ds->GotoBookmark(b);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
  ds->Prior();
  // Prior on the first row sets Bof and stays on record 1.
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->RecNo(), 1);
}

TEST_F(DataSetTest, DisplayFormatsMasksAndBrazilianText) {
  ds->Open();
  TField* valor = ds->FieldByName("VALOR");
  TField* data = ds->FieldByName("DATA");
  // With this format, 1234.56 is shown as "1.234,56".
  valor->DisplayFormat = "###,###,##0.00";
  data->DisplayFormat = "dd/mm/yyyy";
  ds->Locate("ID", 3);
  EXPECT_EQ(valor->DisplayText(), "1.234,56");
  EXPECT_EQ(valor->EditText(), "1.234,56");
  // A null date displays as empty text.
  EXPECT_EQ(data->DisplayText(), "");
  ds->First();
  EXPECT_EQ(data->DisplayText(), "05/03/2024");
  // AsString uses the short date format, with a two-digit year.
  EXPECT_EQ(data->AsString(), "05/03/24");

  ds->Edit();
  valor->SetAsString(valor->EditText());  // an edit's text read back unchanged
  EXPECT_EQ(valor->AsCurrency(), Currency::FromDouble(10.5));
  data->SetAsString("31/12/25");
  EXPECT_EQ(data->AsDate(), QDate(2025, 12, 31));
  // A day the month does not have and a number with a letter both raise EConvertError.
  EXPECT_THROW(data->SetAsString("31/02/25"), EConvertError);
  EXPECT_THROW(valor->SetAsString("12a"), EConvertError);
  // An empty string stores null rather than zero.
  valor->SetAsString("");
  EXPECT_TRUE(valor->IsNull()) << "an empty number is no value";
  ds->Cancel();

  // One mask keeps its literals in the stored value, the other drops them.
  TField* nome = ds->FieldByName("NOME");
  ds->Edit();
  // ";0" stores only the digits, and the display adds the dots. ";1" stores the literals with the
  // value.
  nome->EditMask = "99.99.99.99;0;_";
  nome->SetAsString("61091000");
  EXPECT_EQ(nome->DisplayText(), "61.09.10.00");
  nome->EditMask = "99.999.99;1;_";
  nome->SetAsString("01.234.56");
  EXPECT_EQ(nome->DisplayText(), "01.234.56");
  ds->Cancel();
  // FormatMaskText fills the digits into the mask's escaped parentheses and dash.
  EXPECT_EQ(FormatMaskText("!\\(99\\)0000-0000;0;_", "1133334444"), "(11)3333-4444");
}

TEST_F(DataSetTest, DataSourceTellsLinksAndWritesPendingTextBeforePost) {
  TDataSource src;
  src.SetDataSet(ds);
  TFieldDataLink link;
  int shown = 0, editing = 0;
  QString pending;
  link.OnDataChange = [&] { ++shown; };
  link.OnEditingChange = [&] { ++editing; };
  // OnUpdateData writes the pending text when the dataset collects the controls' text before a
  // post.
  link.OnUpdateData = [&] { link.Field()->SetAsString(pending); };
  link.SetFieldName("NOME");
  link.SetDataSource(&src);
  // The link becomes active only once the dataset opens.
  EXPECT_FALSE(link.Active());
  ds->Open();
  EXPECT_TRUE(link.Active());
  EXPECT_EQ(link.Field()->AsString(), "um");
  // The counter is reset so that exactly one data change per move can be checked.
  shown = 0;
  ds->Next();
  EXPECT_EQ(shown, 1);

  // A control typing: the link starts the edit, the post collects the text.
  EXPECT_TRUE(link.Edit());
  EXPECT_EQ(editing, 1);
  pending = "digitado";
  // Modified marks the link, so Post calls OnUpdateData and the pending text is written.
  link.Modified();
  ds->Post();
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "digitado");
  // Returning to browse is the second editing change.
  EXPECT_EQ(editing, 2);

  // AutoEdit off: typing does not start an edit.
  src.AutoEdit = false;
  EXPECT_FALSE(link.Edit());

  // The dataset freed first: source and link forget it.
  delete ds;
  ds = nullptr;
  EXPECT_EQ(src.DataSet(), nullptr);
  EXPECT_FALSE(link.Active());
}

TEST_F(DataSetTest, TypedNumbersFollowTheBrazilianRulesOnEveryNumericColumn) {
  ddl("create table N (ID integer not null primary key, A numeric(18,2), B numeric(18,3), C numeric(9,2), I integer)");
  exec("insert into N (ID) values (1)");
  TIBDataSet n(conn.get());
  n.SetDatabase(conn.get());
  n.SelectSQL()->Add("select * from N");
  n.ModifySQL()->Add("update N set A = :A, B = :B, C = :C, I = :I where ID = :OLD_ID");
  n.Open();
  n.Edit();
  // Typed text, then what each column keeps ("!" = refused) on A, B, C, I.
  struct Case {
    const char* typed;
    const char* a;
    const char* b;
    const char* c;
    const char* i;
  };
  // A comma starts the decimals, and a point only groups thousands. So "12.50" and "1234.567" are
  // refused, and the integer takes only whole numbers. Values are rounded to the column's scale: "
  // -0,125 " keeps -0,125 in B but becomes -0,13 in A and C.
  const Case cases[] = {
      {"12,5", "12,5", "12,5", "12,5", "!"},
      {"1.234,56", "1234,56", "1234,56", "1234,56", "!"},
      {"1.234", "1234", "1234", "1234", "1234"},
      {" -0,125 ", "-0,13", "-0,125", "-0,13", "!"},
      {"1.234.567,891", "1234567,89", "1234567,891", "1234567,89", "!"},
      {",5", "0,5", "0,5", "0,5", "!"},
      {"12.50", "!", "!", "!", "!"},
      {"1.23,4", "!", "!", "!", "!"},
      {"1234.567", "!", "!", "!", "!"},
      {"1,2,3", "!", "!", "!", "!"},
      {"abc", "!", "!", "!", "!"},
      {"-", "!", "!", "!", "!"},
  };
  const char* columns[] = {"A", "B", "C", "I"};
  for (const Case& k : cases) {
    const char* want[] = {k.a, k.b, k.c, k.i};
    for (int col = 0; col < 4; ++col) {
      TField* f = n.FieldByName(columns[col]);
      // The field is reset to 7 before each text, so a refused text can be checked to have stored
      // nothing.
      f->SetAsString("7");
      if (QString(want[col]) == "!") {
        EXPECT_THROW(f->SetAsString(k.typed), EConvertError) << k.typed << " into " << columns[col];
        EXPECT_EQ(f->AsString(), "7") << "a refused text stores nothing: " << k.typed;
      } else {
        f->SetAsString(k.typed);
        EXPECT_EQ(f->AsString(), want[col]) << k.typed << " into " << columns[col];
      }
    }
  }
  n.FieldByName("A")->SetAsString("12,50");
  n.FieldByName("C")->SetAsString("1.234,56");
  n.FieldByName("I")->SetAsString("1.500");
  n.Post();
  tr->CommitRetaining();
  // The posted values come back as "12,5", "1234,56" and "1500".
  EXPECT_EQ(LinhasConfirmadas(db, "select A, C, I from N"), QList<QStringList>({{"12,5", "1234,56", "1500"}}));
}

TEST_F(DataSetTest, AnUpdateOrDeleteThatFindsNoRowFailsAndLeavesTheDatasetAsItWas) {
  ds->Open();
  ds->Last();
  // Another station removed row 2 and renumbered row 3 meanwhile.
  exec("delete from T where ID = 2");
  exec("update T set ID = 30 where ID = 3");

  ds->Locate("ID", 2);
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("perdido");
  try {
    // The update matches no row, and the error keeps the dataset in edit with the typed name.
    ds->Post();
    FAIL() << "an update that reached no row looked saved";
  } catch (const EIBError& e) {
    EXPECT_EQ(e.Message, "A alteração não foi gravada: o registro foi excluído ou alterado em outra estação.");
  }
  EXPECT_EQ(ds->State(), TDataSetState::dsEdit) << "the typed text stays for the user to see";
  ds->Cancel();
  // Cancel brings back the name as it was fetched.
  EXPECT_EQ(ds->FieldByName("NOME")->AsString(), "dois");

  ds->Locate("ID", 3);
  try {
    // The delete of ID 3 matches nothing, so the row stays in the dataset.
    ds->Delete();
    FAIL() << "a delete that reached no row looked done";
  } catch (const EIBError& e) {
    EXPECT_EQ(e.Message, "O registro não foi excluído: ele já foi excluído ou alterado em outra estação.");
  }
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);

  // A row still there is written as before.
  ds->First();
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("UM");
  ds->Post();
  ds->Delete();
  EXPECT_EQ(ds->RecordCount(), 2);
}

}  // namespace
