// The layout builder's rows and groups, and a search pair made in one line,
// typed into with real keys.
#include "session_fixture.h"
#include "Interacao.h"
#include "frames/FormRelatorio.h"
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

TEST(LayoutCamposTeste, TwoLabelledFieldsShareARowAndTheFirstKeepsToTheControlsColumn) {
  TForm form(nullptr);
  auto* cor = new TEdit(&form);
  auto* tam = new TEdit(&form);
  auto* codigo = new TEdit(&form);
  auto* nome = new TEdit(&form);  // free width: the second field takes the rest of the row
  LayoutCampos::Largura(cor, 20);
  LayoutCampos::Largura(tam, 5);
  LayoutCampos::Largura(codigo, 6);
  LayoutCampos campos(&form);
  campos.Linha("Complemento/Cor:", cor).Junto("Tamanho:", tam).Linha("Código:", codigo).Junto("Nome:", nome);
  TLabel* rotuloNome = campos.UltimoRotulo();
  auto* depois = new TEdit(&form);
  campos.Linha("Depois:", depois);
  form.setLayout(campos.Layout());
  form.resize(600, 200);
  ShowAndActivate(&form);

  auto* rotuloTam = static_cast<TLabel*>(form.FindComponent("Label2"));
  ASSERT_NE(rotuloTam, nullptr) << "labels named in the order they are made";
  EXPECT_EQ(rotuloTam->Text(), "Tamanho:");
  EXPECT_EQ(rotuloNome->Name, "Label4");
  EXPECT_EQ(static_cast<TLabel*>(campos.Layout()->itemAtPosition(2, 0)->widget())->Name, "Label5") << "one grid row each";
  for (TEdit* primeiro : {cor, codigo}) EXPECT_EQ(primeiro->x(), depois->x()) << "in the controls' column";
  struct Par { QWidget* antes; QWidget* rotulo; QWidget* campo; };
  for (const Par& p : {Par{cor, rotuloTam, tam}, Par{codigo, rotuloNome, nome}}) {
    EXPECT_LE(std::abs(p.rotulo->geometry().center().y() - p.antes->geometry().center().y()), 1) << "on the same row";
    EXPECT_GT(p.rotulo->x(), p.antes->x() + p.antes->width());
    EXPECT_GT(p.campo->x(), p.rotulo->x());
  }
  EXPECT_LT(rotuloTam->x() - (cor->x() + cor->width()), 30) << "a limited row keeps to the left";
  EXPECT_LT(tam->x() + tam->width(), 560);
  EXPECT_GE(nome->x() + nome->width(), 560) << "a free field takes the rest of its row";
}

class ParPesquisaTeste : public ::testing::Test {
protected:
  void SetUp() override {
    a.Sql({"delete from MARCAS where CODIGO in (9, 93, 934) and not exists (select 1 from MERCAD where MARCA = MARCAS.CODIGO)",
           "insert into MARCAS (CODIGO, DESCRI) values (9347, 'NOVE MIL')",
           "insert into MARCAS (CODIGO, DESCRI) values (12, 'MARCA DOZE')",
           "insert into MARCAS (CODIGO, DESCRI) values (5, 'CINCO ESTRELAS')",
           "insert into MARCAS (CODIGO, DESCRI) values (6, 'SEIS FORA')"});
    a.Conecta();
    form = std::make_unique<TForm>(nullptr);
    par = CriaParPesquisa(form.get(), "Marca",
                          {.tabela = "MARCAS", .chave = "CODIGO", .mostrado = "DESCRI", .filtro = "CODIGO <> :FORA",
                           .parametros = {{"FORA", 6}}});
    LayoutCampos campos(form.get());
    campos.Linha("Marca:", {par.Edit, par.Combo});
    depois = new TEdit(form.get());
    depois->Name = "EditDepois";
    campos.Linha("Depois:", depois);
    form->setLayout(campos.Layout());
    form->resize(600, 120);
    ShowAndActivate(form.get());
  }
  AmbienteSessao a;
  std::unique_ptr<TForm> form;
  ParPesquisa par{};
  TEdit* depois = nullptr;
};

TEST_F(ParPesquisaTeste, TheCodeFindsItsNameTheNameFillsItsCodeAndTheFilterHolds) {
  EXPECT_EQ(par.Edit->Name, "EditMarcaPesq");
  EXPECT_EQ(par.Combo->Name, "ComboMarcaPesq");
  EXPECT_EQ(par.Codigo(), "");
  EXPECT_EQ(par.Combo->Text(), "") << "nothing chosen: the list's first name is not shown";

  Redigita(par.Edit, "12");
  EXPECT_EQ(par.Combo->Text(), "MARCA DOZE");
  EXPECT_EQ(par.Codigo(), "12");

  Redigita(par.Edit, "6");
  EXPECT_EQ(par.Combo->Text(), "") << "filtered out: as an unknown code";
  EXPECT_EQ(par.Codigo(), "");

  EscolheNaLista(par.Combo, "CINCO ESTRELAS");
  EXPECT_EQ(par.Edit->Text(), "5");
  EXPECT_EQ(par.Codigo(), "5");

  par.Limpa();
  EXPECT_EQ(par.Codigo(), "");
  EXPECT_EQ(par.Combo->Text(), "");
}

// Typed key by key, a code is never cleared while it is typed: the name shows
// as soon as the digits so far are a code, and the code is looked up when the
// field is left.
TEST_F(ParPesquisaTeste, ACodeTypedKeyByKeyIsLookedUpWhenTheFieldIsLeft) {
  Clica(par.Edit);
  TypeText("9");
  EXPECT_EQ(par.Edit->Text(), "9") << "no brand 9: the digit stays";
  EXPECT_EQ(par.Combo->Text(), "");
  TypeText("347");
  EXPECT_EQ(par.Edit->Text(), "9347");
  EXPECT_EQ(par.Combo->Text(), "NOVE MIL");
  PressKey(VK_TAB);
  EXPECT_EQ(par.Codigo(), "9347");
  EXPECT_EQ(par.Combo->Text(), "NOVE MIL");

  // A code that is none when the field is left empties the pair.
  Clica(par.Edit);
  Redigita("93");
  EXPECT_EQ(par.Edit->Text(), "93");
  EXPECT_EQ(par.Combo->Text(), "") << "not the name of the code before";
  PressKey(VK_TAB);
  EXPECT_EQ(par.Edit->Text(), "");
  EXPECT_EQ(par.Combo->Text(), "");
  EXPECT_EQ(par.Codigo(), "");

  // Enter looks it up too; a click elsewhere leaves the field.
  Clica(par.Edit);
  TypeText("12");
  PressKey(VK_RETURN);
  EXPECT_EQ(par.Combo->Text(), "MARCA DOZE");
  Redigita("5");
  Clica(depois);
  EXPECT_EQ(par.Codigo(), "5");
  EXPECT_EQ(par.Combo->Text(), "CINCO ESTRELAS");

  // Emptying the code leaves no name.
  Clica(par.Edit);
  PressKey('A', {ssCtrl});
  PressKey(VK_BACK);
  EXPECT_EQ(par.Combo->Text(), "");
  PressKey(VK_TAB);
  EXPECT_EQ(par.Codigo(), "");
}

// The name side: a name chosen in the list or typed and left fills the code;
// clearing the pair after a typed name shows no name.
TEST_F(ParPesquisaTeste, TheNameChosenOrTypedKeepsTheCodeInStep) {
  EscolheNaLista(par.Combo, "MARCA DOZE");
  EXPECT_EQ(par.Edit->Text(), "12");
  EXPECT_EQ(par.Codigo(), "12");

  Clica(par.Combo);
  Redigita("CINCO");
  PressKey(VK_TAB);
  EXPECT_EQ(par.Combo->Text(), "CINCO ESTRELAS");
  EXPECT_EQ(par.Codigo(), "5") << "the code follows the name typed";

  Clica(par.Combo);
  Redigita("NADA DISSO");
  PressKey(VK_TAB);
  EXPECT_EQ(par.Codigo(), "") << "a name that is none";
  EXPECT_EQ(par.Combo->Text(), "");

  Clica(par.Combo);
  Redigita("MARCA");
  par.Limpa();
  EXPECT_EQ(par.Combo->Text(), "") << "cleared: no name left";
  EXPECT_EQ(par.Codigo(), "");
}

TEST_F(ParPesquisaTeste, TheNameIsTheWideOne) {
  EXPECT_LE(par.Edit->width(), 110);
  EXPECT_GT(par.Combo->width(), 2 * par.Edit->width());
  EXPECT_EQ(par.Edit->objectName(), "EditMarcaPesq") << "controls carry their names";
}


// A text code kept in a CHAR column comes back padded with blanks: typed
// without them it is still the code, whole or partly typed.
TEST(ParPesquisaTexto, ATextCodeTypedWithoutItsBlanksFindsItsName) {
  AmbienteSessao a;
  a.Sql({"update or insert into VENDED (SIGLA, APELIDO, NOME) values ('ANA', 'ANA PAULA', 'ANA PAULA SOUZA') matching (SIGLA)",
         "update or insert into VENDED (SIGLA, APELIDO, NOME) values ('BETO', 'BETO', 'ROBERTO LIMA') matching (SIGLA)"});
  a.Conecta();
  TForm form(nullptr);
  const ParPesquisa par = CriaParPesquisa(&form, "Vendedor", {.tabela = "VENDED", .chave = "SIGLA", .mostrado = "APELIDO"});
  auto* depois = new TEdit(&form);
  LayoutCampos campos(&form);
  campos.Linha("Vendedor:", {par.Edit, par.Combo});
  campos.Linha("Depois:", depois);
  form.setLayout(campos.Layout());
  form.resize(600, 120);
  ShowAndActivate(&form);

  for (const char* digitado : {"ANA", "ana", "BETO"}) {
    Clica(par.Edit);
    PressKey('A', {ssCtrl});
    TypeText(digitado);
    PressKey(VK_TAB);
    EXPECT_EQ(par.Codigo().toUpper(), QString(digitado).toUpper()) << digitado << ": the code stays";
    EXPECT_FALSE(par.Combo->Text().isEmpty()) << digitado << ": its name shows";
  }
  EXPECT_EQ(par.Combo->Text(), "BETO");
}

// A report form with the frame's brand and group pairs.
class RelatorioClassificado : public TFormRelatorio {
public:
  explicit RelatorioClassificado(TComponent* dono) : TFormRelatorio(dono, "FormClassificado", "Classificado") {
    Marca();
    Grupo("Grupo");
  }
};

// The frame's classification pairs start empty and are read as codes: a
// brand chosen is its code, a code that found no name is no filter, and a
// pair left empty is none.
TEST_F(ParPesquisaTeste, TheReportFramesClassificationsAreReadAsTheCodesChosen) {
  auto* f = NewForm<RelatorioClassificado>(Application);
  ShowAndActivate(f);
  ASSERT_NE(f->EditMarcaPesq, nullptr);
  EXPECT_EQ(f->EditGrEstPesq->Name, "EditGrupoPesq") << "the name the form gives";
  EXPECT_EQ(f->ComboMarcaPesq->Text(), "") << "nothing chosen at creation";
  struct Caso {
    const char* digitado;
    std::optional<int> marca;
  };
  for (const Caso& c : {Caso{"12", 12}, Caso{"934", std::nullopt}, Caso{"5", 5}, Caso{"", std::nullopt}}) {
    Redigita(f->EditMarcaPesq, c.digitado);
    PressKey(VK_TAB);
    const TFiltroClassificacao lido = f->Classificacao();
    EXPECT_EQ(lido.Marca, c.marca) << c.digitado;
    EXPECT_EQ(lido.Grupo, std::nullopt) << c.digitado;
  }
  delete f;
}

}  // namespace
