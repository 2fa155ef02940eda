// The layout builder's rows and groups, and a search pair made in one line,
// typed into with real keys.
#include "../shell/session_fixture.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include <QGridLayout>
#include <QGroupBox>

namespace {

TEST(LayoutCamposTeste, RowsPutEachLabelBeforeItsControlsAndGroupsShareTheLabelCount) {
  TForm form(nullptr);
  auto* a = new TEdit(&form);
  auto* b = new TEdit(&form);
  auto* c = new TCheckBox(&form);
  LayoutCampos campos(&form);
  campos.Linha("Código:", a).Nota("(nota)");
  TLabel* primeiro = campos.UltimoRotulo();
  LayoutCampos& grupo = campos.Grupo("Formas:", "GroupBoxFormas");
  grupo.Linha("Nome:", {b, c});
  campos.Linha("", c);
  form.setLayout(campos.Layout());

  EXPECT_EQ(primeiro->Name, "Label1");
  EXPECT_EQ(grupo.UltimoRotulo()->Name, "Label3") << "the note took Label2";
  EXPECT_EQ(grupo.UltimoRotulo()->Text(), "Nome:");
  EXPECT_EQ(campos.UltimoRotulo(), nullptr) << "a row without a label";
  EXPECT_EQ(grupo.Caixa()->Name, "GroupBoxFormas");
  EXPECT_EQ(grupo.Caixa()->title(), "Formas:");
  EXPECT_EQ(b->parentWidget(), grupo.Caixa());
  EXPECT_EQ(campos.Layout()->itemAtPosition(0, 0)->widget(), primeiro);
  // The note follows its control, whether the row keeps to the left (a
  // limited width) or the control takes the row.
  auto* livre = new TEdit(&form);
  campos.Linha("Livre:", livre).Nota("(depois)");
  auto* linha = campos.Layout()->itemAtPosition(campos.Layout()->rowCount() - 1, 1)->layout();
  EXPECT_EQ(linha->itemAt(0)->widget(), livre);
  EXPECT_EQ(static_cast<TLabel*>(linha->itemAt(1)->widget())->Text(), "(depois)");
}

class ParPesquisaTeste : public ::testing::Test {
protected:
  void SetUp() override {
    a.Sql({"insert into MARCAS (CODIGO, DESCRI) values (12, 'MARCA DOZE')",
           "insert into MARCAS (CODIGO, DESCRI) values (5, 'CINCO ESTRELAS')",
           "insert into MARCAS (CODIGO, DESCRI) values (6, 'SEIS FORA')"});
    a.Conecta();
    form = std::make_unique<TForm>(nullptr);
    par = CriaParPesquisa(form.get(), "Marca",
                          {.tabela = "MARCAS", .chave = "CODIGO", .mostrado = "DESCRI", .filtro = "CODIGO <> :FORA",
                           .parametros = {{"FORA", 6}}});
    LayoutCampos campos(form.get());
    campos.Linha("Marca:", {par.Edit, par.Combo});
    form->setLayout(campos.Layout());
    ShowAndActivate(form.get());
  }
  AmbienteSessao a;
  std::unique_ptr<TForm> form;
  ParPesquisa par{};
};

TEST_F(ParPesquisaTeste, TheCodeFindsItsNameTheNameFillsItsCodeAndTheFilterHolds) {
  EXPECT_EQ(par.Edit->Name, "EditMarcaPesq");
  EXPECT_EQ(par.Combo->Name, "ComboMarcaPesq");
  EXPECT_EQ(par.Codigo(), "");
  EXPECT_EQ(par.Combo->Text(), "") << "nothing chosen: the list's first name is not shown";

  par.Edit->SetFocus();
  TypeText("12");
  EXPECT_EQ(par.Combo->Text(), "MARCA DOZE");
  EXPECT_EQ(par.Codigo(), "12");

  par.Edit->SelectAll();
  TypeText("6");
  EXPECT_EQ(par.Combo->Text(), "") << "filtered out: as an unknown code";
  EXPECT_EQ(par.Codigo(), "");

  const int i = par.Combo->findText("CINCO ESTRELAS");
  ASSERT_GE(i, 0);
  par.Combo->setCurrentIndex(i);
  emit par.Combo->activated(i);
  EXPECT_EQ(par.Edit->Text(), "5");
  EXPECT_EQ(par.Codigo(), "5");

  par.Limpa();
  EXPECT_EQ(par.Codigo(), "");
  EXPECT_EQ(par.Combo->Text(), "");
}

}  // namespace
