// The goods lookup grid as its caller uses it: fill the data module's
// lookup query, show the grid modally, read the chosen row when Tag is 1.
#include "session_fixture.h"
#include "shell/UnitPesqMercad.h"
#include "vcl/DBGrids.h"

namespace {

class PesqMercad : public ::testing::Test {
protected:
  void SetUp() override {
    a.Conecta();
    TIBQuery* q = DataModule1->IBQueryPesqMercad;
    q->Close();
    q->SQL()->Clear();
    // Three goods of one brand, ordered by description, as the receiving
    // form's search leaves them.
    q->SQL()->Add(
        "select 3 marca, cast('MARCA TRES' as varchar(40)) descri_marca, cast('BLUSA' as varchar(40)) descri, "
        "cast('B-10' as varchar(20)) refer from rdb$database union all "
        "select 3, 'MARCA TRES', 'CALCA', 'C-20' from rdb$database union all "
        "select 3, 'MARCA TRES', 'SAIA', 'S-30' from rdb$database");
    q->Open();
  }
  // Shows the grid modally; the script presses keys in it.
  int Pesquisa(const std::function<void(TFormPesqMercad&)>& script) {
    auto* f = new TFormPesqMercad(Application);
    a.dialogos.OnModal("TFormPesqMercad", [&](TForm& form) {
      auto& p = static_cast<TFormPesqMercad&>(form);
      ShowAndActivate(&p);  // the user's keys go to the grid
      p.DBGrid1->SetFocus();
      script(p);
    });
    f->ShowModal();
    const int tag = f->Tag;
    Application->ProcessMessages();  // the form frees itself
    return tag;
  }
  AmbienteSessao a;
};

TEST_F(PesqMercad, EnterOnTheThirdRowReturnsIt) {
  const int tag = Pesquisa([](TFormPesqMercad& p) {
    EXPECT_EQ(p.Text(), "Pesquisa Mercadoria - TECLE ENTER PARA SELECIONAR");
    EXPECT_EQ(p.ClientWidth(), 554);
    EXPECT_EQ(p.DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), "Referência");
    EXPECT_EQ(p.DBGrid1->columnWidth(1), 175);
    EXPECT_EQ(p.DBGrid1->RowCountShown(), 3);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(DataModule1->IBQueryPesqMercad->FieldByName("refer")->AsString(), "S-30");
}

TEST_F(PesqMercad, EscapeReturnsNothingAndASecondOpeningStartsAtZero) {
  EXPECT_EQ(Pesquisa([](TFormPesqMercad&) { PressKey(VK_RETURN); }), 1);
  EXPECT_EQ(Pesquisa([](TFormPesqMercad& p) {
              EXPECT_EQ(p.Tag, 0) << "a new window starts without a choice";
              PressKey(VK_DOWN);
              PressKey(VK_ESCAPE);
            }),
            0);
  // Closed from the system menu: no choice either.
  EXPECT_EQ(Pesquisa([](TFormPesqMercad& p) { p.Close(); }), 0);
}

}  // namespace
