// The search pairs of the session store (a brand code edit and a brand name
// combo over one lookup query), typed into with real keys; the NF-e access
// key check digit and the service-order status texts.
#include "session_fixture.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "Interacao.h"

namespace {

// A filter form's brand pair, wired as the forms wire theirs.
struct ParMarcas {
  // Every component is created with the form as owner, so the destructor's single delete of the
  // form is the whole cleanup for the pair.
  explicit ParMarcas(TDataModule1* dm) {
    form = new TForm(nullptr);
    IBQueryPesqMarcas = new TIBQuery(form);
    IBQueryPesqMarcas->SetDatabase(dm->IBDatabase1);
    IBQueryPesqMarcas->SetTransaction(dm->IBTransaction1);
    IBQueryPesqMarcas->SQL()->Add("select CODIGO, DESCRI from MARCAS order by DESCRI");
    DataSourcePesqMarcas = new TDataSource(form);
    DataSourcePesqMarcas->SetDataSet(IBQueryPesqMarcas);
    // The code edit starts detached and empty: no brand chosen.
    EditMarcaPesq = new TJvDBSearchEdit(form);
    EditMarcaPesq->SetDataField("CODIGO");
    EditMarcaPesq->SearchOptions = loCaseInsensitive;
    ComboMarcaPesq = new TJvDBSearchComboBox(form);
    ComboMarcaPesq->SetDataSource(DataSourcePesqMarcas);
    ComboMarcaPesq->SetDataField("DESCRI");
    ComboMarcaPesq->SetCharCase(ecUpperCase);
    // Each change to the code text, whether typed or set by the program, hands the edit, the combo
    // and the data source to FormBib->SincronizaEditPesquisa; the tests expect a known code to
    // fill the combo and attach the edit to the data source, and an unknown or empty code to empty
    // both and leave the edit detached.
    EditMarcaPesq->OnChange = [this](TObject*) {
      FormBib->SincronizaEditPesquisa(EditMarcaPesq, ComboMarcaPesq, DataSourcePesqMarcas);
    };
    // Picking a name runs the reverse synchronisation: the edit gets that row's code, and the
    // blank name empties the code and detaches the edit.
    ComboMarcaPesq->OnSelect = [this](TObject*) {
      FormBib->SincronizaComboPesquisa(EditMarcaPesq, ComboMarcaPesq, DataSourcePesqMarcas);
    };
    IBQueryPesqMarcas->Open();
  }
  ~ParMarcas() { delete form; }
  TForm* form;
  TIBQuery* IBQueryPesqMarcas;
  TDataSource* DataSourcePesqMarcas;
  TJvDBSearchEdit* EditMarcaPesq;
  TJvDBSearchComboBox* ComboMarcaPesq;
};

class ParesPesquisa : public ::testing::Test {
protected:
  void SetUp() override {
    // Brand 7 has an empty name, which supplies the blank entry the combo test chooses; code 999
    // is left out so it can serve as the unknown code.
    a.Sql({"insert into MARCAS (CODIGO, DESCRI) values (12, 'MARCA DOZE')",
           "insert into MARCAS (CODIGO, DESCRI) values (5, 'CINCO ESTRELAS')",
           "insert into MARCAS (CODIGO, DESCRI) values (7, '')"});
    a.Conecta();
    par = std::make_unique<ParMarcas>(a.Dm());
    // The form must be shown and active for the simulated key presses to reach its edit.
    ShowAndActivate(par->form);
  }
  // Frees the form and the components it owns before the session fixture goes away.
  void TearDown() override { par.reset(); }
  AmbienteSessao a;
  std::unique_ptr<ParMarcas> par;
};

// Before any key is pressed the edit has no data source, which the tests treat as no brand chosen.
TEST_F(ParesPesquisa, TypingACodeShowsItsNameAndAnUnknownCodeEmptiesBoth) {
  EXPECT_EQ(par->EditMarcaPesq->Text(), "");
  EXPECT_EQ(par->ComboMarcaPesq->Text(), "");
  EXPECT_EQ(par->EditMarcaPesq->DataSource(), nullptr) << "nothing chosen: detached";

  par->EditMarcaPesq->SetFocus();
  TypeText("12");
  EXPECT_EQ(par->EditMarcaPesq->Text(), "12");
  EXPECT_EQ(par->ComboMarcaPesq->Text(), "MARCA DOZE");
  EXPECT_EQ(par->IBQueryPesqMarcas->FieldByName("CODIGO")->AsInteger(), 12);

  // Clearing the code empties the name.
  par->EditMarcaPesq->SelectAll();
  PressKey(VK_DELETE);
  EXPECT_EQ(par->EditMarcaPesq->Text(), "");
  EXPECT_EQ(par->ComboMarcaPesq->Text(), "");
  EXPECT_EQ(par->EditMarcaPesq->DataSource(), nullptr);

  // No brand has code 999, so the synchronisation empties the edit's own text as well, and the
  // combo ends with no selected item.
  TypeText("999");
  EXPECT_EQ(par->EditMarcaPesq->Text(), "");
  EXPECT_EQ(par->ComboMarcaPesq->Text(), "");
  EXPECT_EQ(par->ComboMarcaPesq->ItemIndex(), -1);

  // A code set by the program goes through the same steps.
  par->EditMarcaPesq->SetText("5");
  // SetText fires the same OnChange as typing, so brand 5 is found and the edit is attached again.
  EXPECT_EQ(par->ComboMarcaPesq->Text(), "CINCO ESTRELAS");
  EXPECT_EQ(par->EditMarcaPesq->DataSource(), par->DataSourcePesqMarcas);
}

TEST_F(ParesPesquisa, ChoosingANameFillsTheCodeAndTheBlankEntryEmptiesIt) {
  EscolheNaLista(par->ComboMarcaPesq, "MARCA DOZE");
  EXPECT_EQ(par->EditMarcaPesq->Text(), "12");
  EXPECT_EQ(par->EditMarcaPesq->DataSource(), par->DataSourcePesqMarcas);
  EscolheNaLista(par->ComboMarcaPesq, "CINCO ESTRELAS");
  EXPECT_EQ(par->EditMarcaPesq->Text(), "5");

  EscolheNaLista(par->ComboMarcaPesq, "");
  EXPECT_EQ(par->EditMarcaPesq->Text(), "");
  EXPECT_EQ(par->EditMarcaPesq->DataSource(), nullptr);
  EXPECT_EQ(par->ComboMarcaPesq->Text(), "");
}

// The check digit comes from the first 43 digits, so a 44-character key gives the same digit as
// its first 43 characters; the two cases marked remainder 1 and remainder 0 both give the digit 0.
TEST(DigitoChaveNFe, Modulo11OfTheFirst43Digits) {
  TFormBib bib;
  struct Caso {
    const char* chave;
    const char* digito;
  };
  const Caso casos[] = {
      {"3519031234567800019055001000000001100000001", "8"},
      {"35190312345678000190550010000000011000000018", "8"},  // the 44th character is ignored
      {"3519031234567800019055001000000001100000000", "0"},  // remainder 1
      {"3519031234567800019055001000000001100000005", "0"},  // remainder 0
      {"3519031234567800019055001000000001100000009", "3"},
  };
  // Streaming the key into each failure message shows which case failed.
  for (const Caso& c : casos) EXPECT_EQ(bib.DigitoChaveNFe(c.chave), c.digito) << c.chave;
  // A key shorter than 43 characters, or one with a non-digit among its first 43, raises
  // EConvertError instead of returning a digit.
  EXPECT_THROW(bib.DigitoChaveNFe("351903123456780001905500100000000110000000"), EConvertError) << "42 characters";
  EXPECT_THROW(bib.DigitoChaveNFe("35190312345678000190550010000000011000000X1"), EConvertError);
}

// Statuses 1 to 9 give their number, a dash and the text; 0, 10 and negative values give an empty
// string.
TEST(DescricaoStatusOS, TheTenStatuses) {
  TFormBib bib;
  EXPECT_EQ(bib.DescricaoStatusOS(0), "");
  EXPECT_EQ(bib.DescricaoStatusOS(1), "1-Aguardando avaliação do técnico");
  EXPECT_EQ(bib.DescricaoStatusOS(7), "7-Finalizado e retirado pelo cliente");
  EXPECT_EQ(bib.DescricaoStatusOS(9), "9-Não autorizado e devolvido ao cliente");
  EXPECT_EQ(bib.DescricaoStatusOS(10), "");
  EXPECT_EQ(bib.DescricaoStatusOS(-1), "");
}

}  // namespace
