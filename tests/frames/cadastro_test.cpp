// The one-table register frame over a small table of its own: what the
// navigator and the bound controls write is committed at once on the form's
// own transaction, the generator numbers new rows, a protected row stays as
// it is, and a row the database refuses stays in edit with its message shown.
// Against another station: an edit writes only what it changed and never over
// what that station saved; each clash is told and the row shown as it is now.
#include "session_fixture.h"
#include "SegundaEstacao.h"
#include "SqlTeste.h"
#include "frames/FormCadastro.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "Interacao.h"
#include <QTest>
#include <QToolButton>

namespace {

class TFormCadTeste : public TFormCadastro {
public:
  explicit TFormCadTeste(TComponent* Owner)
      : TFormCadastro(Owner, {.tabela = "CAD_TESTE", .chave = "CODIGO", .ordem = "descri", .gerador = "GEN_CAD_TESTE",
                              .colunas = {"CODIGO", "DESCRI", "ATIVO", "VALOR", "TIPO", "OBS"}}) {
    Name = "FormCadTeste";
    SetText("Cadastro de Teste");
    EditCodigo = Edit("EditCodigo", "CODIGO", 8);
    // CODIGO is given by the generator when the row is posted, so it is never typed: with
    // GEN_CAD_TESTE set to 40 in the fixture, the first row posted gets 41.
    EditCodigo->SetEnabled(false);
    EditDescri = Edit("EditDescri", "DESCRI", 20);
    CheckAtivo = Check("CheckAtivo", "ATIVO", "Ativo");
    EditValor = Calc("EditValor", "VALOR", "0.00");
    // Shown items pair with stored values by position, so choosing index 1, "2 - Dois", writes
    // TIPO 2, as the insert test and the clash cases do.
    ComboTipo = Combo("ComboTipo", "TIPO", {"1 - Um", "2 - Dois"}, {"1", "2"});
    // A stamp the program writes, shown read-only.
    EditObs = Edit("EditObs", "OBS", 20);
    // Stays read-only in every state: typing into it neither changes its text nor starts an edit,
    // even while a row is being inserted.
    EditObs->SetReadOnly(true);
    Campos()
        .Linha("Código:", EditCodigo)
        .Linha("Descrição:", EditDescri)
        .Linha("", CheckAtivo)
        .Linha("Valor:", EditValor)
        .Linha("Tipo:", ComboTipo)
        .Linha("Alterado em:", EditObs);
    Coluna("CODIGO", "Código", 48);
    Coluna("DESCRI", "Descrição", 200);
    // The control that has the focus once an insert starts; the insert test checks that EditDescri
    // is focused, so typing goes straight into the description.
    PrimeiroCampo = EditDescri;
  }
  // Row 1 counts as protected: the tests expect an edit typed into it to leave the dataset
  // browsing and a confirmed delete to leave it unchanged, with no message besides the
  // confirmation.
  bool LinhaProtegida(TDataSet* DataSet) override { return DataSet->FieldByName("CODIGO")->AsInteger() == 1; }
  // Default for every new row: ATIVO 'S' shows as a checked box and is committed with the row, as
  // in "NOVO|S|12,5|2|".
  void ValoresNovaLinha(TDataSet* DataSet) override { DataSet->FieldByName("ATIVO")->SetAsString("S"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditDescri;
  TDBCheckBox* CheckAtivo;
  TJvDBCalcEdit* EditValor;
  TJvDBComboBox* ComboTipo;
  TDBEdit* EditObs;
};

// A register whose new rows get a value as they start, with a lookup list.
class TFormCadLista : public TFormCadTeste {
public:
  // Adds a lookup over TIPO whose list is read by a query named "Outro", keyed by CODIGO and
  // showing DESCRI; the test finds it as the component IBQueryOutro.
  explicit TFormCadLista(TComponent* Owner) : TFormCadTeste(Owner) {
    ComboOutro = Lookup("ComboOutro", "TIPO", Lista("Outro", "select CODIGO, DESCRI from CAD_TESTE order by CODIGO"),
                        "CODIGO", "DESCRI");
    Campos().Linha("Outro:", ComboOutro);
  }
  // Sets OBS as soon as the insert starts; the test checks that the value is in the new row while
  // nothing has been committed, so setting a field here must not post the row.
  void IBDataSet1AfterInsert(TDataSet* DataSet) override { DataSet->FieldByName("OBS")->SetAsString("INICIAL"); }
  TJvDBLookupCombo* ComboOutro;
};

class Cadastro : public ::testing::Test {
protected:
  void SetUp() override {
    // The check VALOR >= 0 is what makes the database refuse the negative value typed in the
    // refusal test; the message shown must name CHK_CAD_TESTE_VALOR.
    a.Sql({"create table CAD_TESTE (CODIGO integer not null primary key, DESCRI varchar(20), ATIVO char(1), "
           "VALOR numeric(15,2), TIPO integer, OBS varchar(20), constraint CHK_CAD_TESTE_VALOR check (VALOR >= 0))",
           "create generator GEN_CAD_TESTE"});
    // Every test counts on this start: rows 1 and 2, "FIXO" sorting before "SEGUNDO" in name
    // order, and the generator at 40, so the next value is 41.
    a.Sql({"insert into CAD_TESTE values (1, 'FIXO', 'S', 0, 1, 'NAO MEXA')",
           "insert into CAD_TESTE values (2, 'SEGUNDO', 'N', 3.5, 2, 'GUARDADO')",
           "set generator GEN_CAD_TESTE to 40"});
    a.Conecta();
    f = NewForm<TFormCadTeste>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override {
    // QPointer goes null once a test has deleted the form itself, and deleting null does nothing,
    // so tests may delete f before TearDown runs.
    delete f.data();
    Application->ProcessMessages();
  }
  // The row as another connection sees it: "DESCRI|ATIVO|VALOR|TIPO|OBS".
  QString Linha(int codigo) {
    // Reads through a.Banco(), not through the form's dataset, so only what another connection can
    // see counts. NULL becomes an empty piece, so "NOVO|S|12,5|2|" has OBS NULL, and a missing row
    // gives "", which the tests use for deleted or never written.
    const auto linhas = LinhasConfirmadas(
        a.Banco(), QStringLiteral("select DESCRI, ATIVO, VALOR, TIPO, OBS from CAD_TESTE where CODIGO = %1").arg(codigo));
    return linhas.isEmpty() ? QString() : linhas.first().join(QLatin1Char('|'));
  }

  AmbienteSessao a;
  QPointer<TFormCadTeste> f;
};

// Checks how the form built its dataset from the constructor's description: select with the
// declared order, updates limited to changed columns, and a delete that matches every column as
// read.
TEST_F(Cadastro, TheDatasetWritesWhatChangedAndDeletesOnlyTheRowAsRead) {
  EXPECT_EQ(f->IBDataSet1->SelectSQL()->Text().simplified(), "select * from CAD_TESTE order by descri");
  const TIBChangedColumnsUpdate& u = f->IBDataSet1->ChangedColumnsUpdate;
  EXPECT_EQ(u.Table, "CAD_TESTE");
  EXPECT_EQ(u.Keys, QStringList{"CODIGO"});
  EXPECT_EQ(u.Columns, QStringList({"CODIGO", "DESCRI", "ATIVO", "VALOR", "TIPO", "OBS"}));
  // "is not distinct from" matches NULL against NULL, so a row read with NULLs can still be
  // deleted, while a row another station changed after it was read matches nothing.
  EXPECT_EQ(f->IBDataSet1->DeleteSQL()->Text().simplified(),
            "delete from CAD_TESTE where CODIGO = :OLD_CODIGO and DESCRI is not distinct from :OLD_DESCRI and ATIVO is "
            "not distinct from :OLD_ATIVO and VALOR is not distinct from :OLD_VALOR and TIPO is not distinct from "
            ":OLD_TIPO and OBS is not distinct from :OLD_OBS");
  EXPECT_EQ(f->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
  // The grid only browses; all typing goes through the bound controls.
  EXPECT_TRUE(f->DBGrid1->ReadOnly());
  EXPECT_FALSE(f->DBNavigator1->Button(nbInsert)->toolTip().isEmpty()) << "the navigator has its hints";
}

TEST_F(Cadastro, NavigatorInsertStartsOneRowWithDefaultsAndPostNumbersAndCommitsIt) {
  // Fetching every row first makes RecordCount the full count, so the grid can be compared with it
  // plus exactly the one new row.
  f->IBDataSet1->FetchAll();
  ClicaNavegador(f->DBNavigator1, nbInsert);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  EXPECT_EQ(f->DBGrid1->RowCountShown(), f->IBDataSet1->RecordCount() + 1) << "exactly one new row";
  EXPECT_TRUE(f->EditDescri->Focused());
  EXPECT_TRUE(f->CheckAtivo->Checked()) << "the register's default";
  TypeText("NOVO");
  // Typed with a decimal comma and read back the same way: 12.5 is stored, and Linha shows it as
  // "12,5".
  Redigita(f->EditValor, "12,5");
  EscolheNaLista(f->ComboTipo, 1);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), 41);
  EXPECT_EQ(Linha(41), "NOVO|S|12,5|2|") << "committed: another connection sees it";

  // Unchecking writes 'N'; the column the form does not show is written back unchanged.
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  // Row 2 was read with ATIVO 'N'; the first click checks the box and the second unchecks it, so
  // the value posted is 'N' again through the checkbox.
  ClicaBotao(f->CheckAtivo);
  ClicaBotao(f->CheckAtivo);
  Redigita(f->EditDescri, "SEGUNDO B");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha(2), "SEGUNDO B|N|3,5|2|GUARDADO");
}

// A read-only stamp takes no typing, during an insert neither.
TEST_F(Cadastro, AReadOnlyStampTakesNoTypingInAnyState) {
  ClicaNavegador(f->DBNavigator1, nbInsert);
  ASSERT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  // DESCRI has the focus after the insert starts, so "SELO" lands there; the date typed into
  // EditObs afterwards is dropped, and the row posts as "SELO|S|||" with VALOR, TIPO and OBS NULL.
  TypeText("SELO");
  Clica(f->EditObs);
  TypeText("13/12/26");
  EXPECT_EQ(f->EditObs->Text(), "");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha(41), "SELO|S|||");

  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  Clica(f->EditObs);
  // In browse state a key and a backspace on the read-only stamp must neither change its text nor
  // move the dataset into edit.
  TypeText("X");
  PressKey(VK_BACK);
  EXPECT_EQ(f->EditObs->Text(), "GUARDADO");
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
}

// Tab in the register's list goes on to the next control instead of walking
// the cells.
TEST_F(Cadastro, TabLeavesTheList) {
  // Clicking a cell in row 0, column 1 gives the grid the focus, so Tab is pressed inside the
  // list.
  const QModelIndex celula = f->DBGrid1->model()->index(0, 1);
  Clica(f->DBGrid1->viewport(), f->DBGrid1->visualRect(celula).center());
  ASSERT_TRUE(f->DBGrid1->hasFocus());
  PressKey(VK_TAB);
  EXPECT_FALSE(f->DBGrid1->hasFocus());
  EXPECT_NE(QApplication::focusWidget(), nullptr);
}

TEST_F(Cadastro, EditsCancelAndDeletesAreCommittedAndAProtectedRowIsRefusedSilently) {
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  Redigita(f->EditDescri, "DESCARTADO");
  // Cancel gives back the value as read, so "DESCARTADO" never reaches the database.
  ClicaNavegador(f->DBNavigator1, nbCancel);
  EXPECT_EQ(f->EditDescri->Text(), "SEGUNDO");
  // Answers are registered before the click because the confirmation appears during it.
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linha(2), "");

  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 1));
  ClicaNavegador(f->DBNavigator1, nbEdit);
  Redigita(f->EditDescri, "OUTRO");
  // Typing into the protected row does not start an edit.
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linha(1), "FIXO|S|0|1|NAO MEXA");
  // No message is shown for the protected row; the only boxes are the two delete confirmations.
  EXPECT_EQ(a.dialogos.Boxes().size(), 2u) << "only the two confirmations";
}

TEST_F(Cadastro, ARowTheDatabaseRefusesShowsItsMessageAndStaysInEdit) {
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  Redigita(f->EditValor, "-1");
  // OK for the error box the refused post shows.
  a.dialogos.Answer(IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(a.dialogos.Boxes()[0].text.contains("CHK_CAD_TESTE_VALOR")) << a.dialogos.Boxes()[0].text.toStdString();
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsEdit);
  // The click on the navigator took the focus: the kept input shows in its format.
  EXPECT_EQ(f->EditValor->Text(), "-1,00") << "the user's input is kept";
  EXPECT_EQ(Linha(2), "SEGUNDO|N|3,5|2|GUARDADO");

  // Still in edit, so a valid value typed now is posted with the same button, and VALOR becomes 4.
  Redigita(f->EditValor, "4");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha(2), "SEGUNDO|N|4|2|GUARDADO");
}

TEST_F(Cadastro, ItsCommitDoesNotCarryWhatAnotherFormLeftUncommitted) {
  // This statement runs on the data module's IBTransaction1, not on the form's own transaction;
  // row 90 stays uncommitted there until it is rolled back below.
  TIBSQL outro;
  outro.SetDatabase(a.Dm()->IBDatabase1);
  outro.SetTransaction(a.Dm()->IBTransaction1);
  outro.SQL()->Add("insert into CAD_TESTE (CODIGO, DESCRI) values (90, 'PENDENTE')");
  outro.ExecQuery();

  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  Redigita(f->EditDescri, "GRAVADO");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha(2), "GRAVADO|N|3,5|2|GUARDADO");
  EXPECT_EQ(Linha(90), "") << "the other transaction's row is still its own";
  a.Dm()->IBTransaction1->Rollback();
}

TEST_F(Cadastro, TheSelectTakesTypedTextOnlyAsParametersAndKeepsTheDeclaredOrder) {
  // The text with a quote and a comment marker is bound as a value, so it matches no description,
  // and the dataset is empty.
  f->Seleciona(TSql{"descri like :DESCRI"}.Param("DESCRI", "%O' or 1=1 --%"));
  EXPECT_TRUE(f->IBDataSet1->IsEmpty()) << "the typed text is a value, not SQL";
  // "%O%" matches both "FIXO" and "SEGUNDO", and the declared descri order keeps "FIXO" first.
  f->Seleciona(TSql{"descri like :DESCRI"}.Param("DESCRI", "%O%"));
  f->IBDataSet1->FetchAll();
  EXPECT_EQ(f->IBDataSet1->RecordCount(), 2);
  EXPECT_EQ(f->IBDataSet1->FieldByName("DESCRI")->AsString(), "FIXO") << "still in name order";
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  Redigita(f->EditDescri, "SEGUNDO B");
  // Reselecting with "codigo desc" while row 2 is in edit posts the edit first; in that order row
  // 2 comes first.
  f->Seleciona({}, "codigo desc");
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), 2);
  EXPECT_EQ(Linha(2), "SEGUNDO B|N|3,5|2|GUARDADO") << "the row being edited was saved, not dropped";
}

TEST_F(Cadastro, ARowStartedWithAValueStaysTheOneNewRowAndListsOpenWithTheForm) {
  // Deleting the fixture's form here leaves f null, so TearDown deletes nothing twice.
  delete f.data();
  QPointer<TFormCadLista> g = NewForm<TFormCadLista>(Application);
  ShowAndActivate(g);
  EXPECT_TRUE(g->DataSource1->DataSet() && g->FindComponent("IBQueryOutro"));
  EXPECT_EQ(g->ComboOutro->count(), 2) << "the list was read when the form opened";

  g->IBDataSet1->FetchAll();
  ClicaNavegador(g->DBNavigator1, nbInsert);
  EXPECT_EQ(g->IBDataSet1->State(), TDataSetState::dsInsert);
  EXPECT_EQ(g->DBGrid1->RowCountShown(), g->IBDataSet1->RecordCount() + 1);
  EXPECT_EQ(g->IBDataSet1->FieldByName("OBS")->AsString(), "INICIAL");
  EXPECT_TRUE(g->CheckAtivo->Checked());
  EXPECT_TRUE(LinhasConfirmadas(a.Banco(), "select CODIGO from CAD_TESTE where CODIGO > 2").isEmpty())
      << "nothing posted behind the user's back";

  // While the popup is open the combo's Tag is 1, and closing it sets Tag back to 0.
  g->ComboOutro->showPopup();
  EXPECT_EQ(g->ComboOutro->Tag, 1) << "Enter picks in the open list";
  g->ComboOutro->hidePopup();
  EXPECT_EQ(g->ComboOutro->Tag, 0);
  // The insert is cancelled before the form goes, so the row is never posted.
  g->IBDataSet1->Cancel();
  delete g.data();
}

// Row 2 is edited here while another station writes it. A change to other
// columns is kept beside ours; a change to the column we typed into (NULL
// read or written included) or a deletion refuses our post: nothing is
// written, the message says so and lists what was typed, and the window shows
// the row as it is now.
TEST_F(Cadastro, AnEditNeverWritesOverWhatAnotherStationSaved) {
  SegundaEstacao outra(a.Banco());
  // One row of the table: what the other station writes before and during the edit, what is typed
  // here, and the expected row, message and window.
  struct Caso {
    const char* nome;
    const char* antes;      // the other station, before this window reads the row (or null)
    const char* enquanto;   // the other station, while the row is being edited here
    QString digitado;       // typed into "Descrição:" ("" : "Tipo:" chooses its second item)
    const char* gravado;    // the row afterwards, "DESCRI|ATIVO|VALOR|TIPO|OBS"
    const char* aviso;      // part of the message; null: no message
    const char* mostrado;   // "Descrição:" in the window afterwards
  };
  const Caso casos[] = {
      {"another column", nullptr, "update CAD_TESTE set VALOR = 9 where CODIGO = 2", "NOVO", "NOVO|N|9|2|GUARDADO",
       nullptr, "NOVO"},
      {"the same column", nullptr, "update CAD_TESTE set DESCRI = 'DA OUTRA' where CODIGO = 2", "NOVO",
       "DA OUTRA|N|3,5|2|GUARDADO", "alterou este registro", "DA OUTRA"},
      {"a column read as NULL, untouched meanwhile", "update CAD_TESTE set TIPO = null where CODIGO = 2",
       "update CAD_TESTE set OBS = 'OUTRA' where CODIGO = 2", "", "SEGUNDO|N|3,5|2|OUTRA", nullptr, "SEGUNDO"},
      {"a column read as NULL, set meanwhile", "update CAD_TESTE set TIPO = null where CODIGO = 2",
       "update CAD_TESTE set TIPO = 1 where CODIGO = 2", "", "SEGUNDO|N|3,5|1|GUARDADO", "alterou este registro",
       "SEGUNDO"},
      {"a column set to NULL meanwhile", nullptr, "update CAD_TESTE set DESCRI = null where CODIGO = 2", "NOVO",
       "|N|3,5|2|GUARDADO", "alterou este registro", ""},
      {"the row deleted", nullptr, "delete from CAD_TESTE where CODIGO = 2", "NOVO", "", "excluiu este registro", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts row 2 back to its starting values before each case, recreating it if a case deleted it.
    outra.Grava("update or insert into CAD_TESTE values (2, 'SEGUNDO', 'N', 3.5, 2, 'GUARDADO') matching (CODIGO)");
    if (c.antes) outra.Grava(c.antes);
    // Reselecting makes the window read the row after the "antes" statement, so NULLs read here
    // are really what it saw.
    f->Seleciona();
    ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
    if (c.digitado.isEmpty()) EscolheNaLista(f->ComboTipo, 1);
    else Redigita(f->EditDescri, c.digitado);
    // The other station commits while this window is in edit, between reading the row and posting
    // it.
    outra.Grava(c.enquanto);
    a.dialogos.Clear();
    if (c.aviso) a.dialogos.Answer(IDOK);
    ClicaNavegador(f->DBNavigator1, nbPost);

    EXPECT_EQ(Linha(2), c.gravado) << "what the other station saved is never lost";
    EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
    if (c.aviso) {
      ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
      const QString texto = a.dialogos.Boxes()[0].text;
      EXPECT_TRUE(texto.startsWith(QStringLiteral("Outra estação ") + c.aviso)) << texto.toStdString();
      EXPECT_TRUE(texto.contains("Nada do que foi digitado aqui foi gravado.")) << texto.toStdString();
      // The message must end with what was typed, labelled by the control it was typed into, for
      // example "Tipo: 2 - Dois" when the combo chose its second item.
      const QString linha = c.digitado.isEmpty() ? QStringLiteral("Tipo: 2 - Dois") : "Descrição: " + c.digitado;
      EXPECT_TRUE(texto.endsWith("para digitar de novo se ainda for o caso:\n" + linha)) << texto.toStdString();
    }
    if (c.mostrado) {
      EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), 2) << "the same row, as it is now";
      EXPECT_EQ(f->EditDescri->Text(), c.mostrado);
    } else {
      EXPECT_FALSE(f->IBDataSet1->Locate("CODIGO", 2)) << "a deleted row leaves the list";
    }
  }
}

TEST_F(Cadastro, ADeleteOfARowAnotherStationChangedOrDeletedIsTold) {
  SegundaEstacao outra(a.Banco());
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  outra.Grava("update CAD_TESTE set VALOR = 7 where CODIGO = 2");
  // The second answer is the exact text of the message expected when the row was changed; the test
  // fails if a different text appears.
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK)
      .Answer(QStringLiteral("Outra estação alterou este registro depois que esta janela o leu, e ele não foi excluído.\n\n"
                             "A janela mostra agora o registro como ele está gravado; exclua-o de novo se ainda for o caso."),
              IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linha(2), "SEGUNDO|N|7|2|GUARDADO");
  // After the refused delete the window shows VALOR as now stored, 7, in the control's "0.00"
  // format.
  EXPECT_EQ(f->EditValor->Text(), "7,00") << "the row as it is now";

  outra.Grava("delete from CAD_TESTE where CODIGO = 2");
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK).Answer(QStringLiteral("Outra estação já excluiu este registro."), IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_FALSE(f->IBDataSet1->Locate("CODIGO", 2));

  // As read, it goes.
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 1));
  // Row 3 has NULL in four columns; it is read after this insert, and the delete still matches it.
  outra.Grava("insert into CAD_TESTE values (3, 'TERCEIRO', null, null, null, null)");
  f->Seleciona();
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 3));
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linha(3), "") << "NULLs as read match";
}

}  // namespace
