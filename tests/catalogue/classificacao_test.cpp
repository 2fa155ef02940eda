// The goods classifications: brands and stock groups keep their row 1, new
// rows are numbered by each table's generator and start with their
// defaults, the brands are searched by code or name, the groups listed in
// the chosen order; a collection needs a name.
#include "PaginaEsperada.h"
#include "cadastro_fixture.h"
#include "catalogue/UnitColecoes.h"
#include "catalogue/UnitGrEst.h"
#include "catalogue/UnitMarcas.h"
#include "catalogue/UnitSetEst.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvValidateEdit.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using Classificacao = CadastroCatalogo;

// For brands and for stock groups, row 1 is located, an edit is tried and a confirmed delete is
// tried. The committed description must come out unchanged both times.
TEST_F(Classificacao, RowOneOfBrandsAndGroupsCannotBeChangedOrDeleted) {
  for (const auto& [item, classe, tabela] : {std::tuple{"Marcas", "TFormMarcas", "MARCAS"},
                                            std::tuple{"Grupos", "TFormGrEst", "GREST"}}) {
    SCOPED_TRACE(classe);
    ASSERT_TRUE(Abre(item, classe));
    const QString sql = QStringLiteral("select DESCRI from %1 where CODIGO = 1").arg(tabela);
    const QString antes = Linha(sql);
    ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 1));
    // After nbEdit and typing, the dataset is still in browse. The edit of row 1 is refused before
    // anything can be posted.
    ClicaNavegador(f->DBNavigator1, nbEdit);
    Redigita(Controle("EditDescri"), "OUTRA");
    EXPECT_EQ(Estado(), TDataSetState::dsBrowse);
    // The confirmation is answered OK beforehand, so a row that survives shows the delete was
    // refused by the register and not declined by the user.
    a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
    ClicaNavegador(f->DBNavigator1, nbDelete);
    EXPECT_EQ(Linha(sql), antes);
    EXPECT_EQ(a.dialogos.Boxes().size(), 1u) << "only the confirmation: the refusal is silent";
    // The boxes are cleared so the next pass counts its own dialogs from zero.
    a.dialogos.Clear();
    // The form is deleted at the end of each pass so the next Abre builds a fresh one. The
    // QPointer then reads null, so TearDown's delete does nothing.
    delete f.data();
  }
}

// Three generators are set to different values so each table's next code is distinguishable. For
// example, GEN_SETEST_ID at 8 means the new sector must get CODIGO 9.
TEST_F(Classificacao, NewRowsStartWithTheirDefaultsAndTakeTheirTablesNextNumber) {
  a.Sql({"set generator GEN_DEPEST_ID to 7", "set generator GEN_SETEST_ID to 8", "set generator GEN_COLECOES_ID to 9"});
  struct Caso {
    const char* item;
    const char* classe;
    const char* tabela;
    const char* gerador;
    QString colunas;
    // The columns' values are joined by '|' with DESCRI first and empty. So "|S|0" is an empty
    // name, REFSEQ S and ULTREF 0.
    QString novo;  // before anything is typed
  };
  const QList<Caso> casos = {
      {"Marcas", "TFormMarcas", "MARCAS", "GEN_MARCAS_ID", "DESCRI, REFSEQ, ULTREF", "|S|0"},
      {"Grupos", "TFormGrEst", "GREST", "GEN_GREST_ID", "DESCRI, PAGA_COMISSAO", "|S"},
      {"Departamentos1", "TFormDepEst", "DEPEST", "GEN_DEPEST_ID", "DESCRI", ""},
      {"Setores1", "TFormSetEst", "SETEST", "GEN_SETEST_ID", "DESCRI", ""},
      {"Colecoes", "TFormColecoes", "COLECOES", "GEN_COLECOES_ID", "DESCRI", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.classe);
    ASSERT_TRUE(Abre(c.item, c.classe));
    // gen_id with step 0 reads the generator without advancing it, so adding 1 predicts the code
    // the post will draw.
    const qint64 proximo = Gerador(c.gerador) + 1;
    // FetchAll makes RecordCount the full row count, so the grid showing one more row proves the
    // inserted row is on screen.
    f->IBDataSet1->FetchAll();
    ClicaNavegador(f->DBNavigator1, nbInsert);
    EXPECT_EQ(f->DBGrid1->RowCountShown(), f->IBDataSet1->RecordCount() + 1);
    EXPECT_TRUE(Controle("EditDescri")->hasFocus());
    QStringList valores;
    // Splitting on ", " matches the exact separator used in each case's colunas text.
    for (const QString& coluna : c.colunas.split(QStringLiteral(", "))) valores << Campo(coluna);
    EXPECT_EQ(valores.join(QLatin1Char('|')), c.novo);
    TypeText("NOVO");
    ClicaNavegador(f->DBNavigator1, nbPost);
    EXPECT_EQ(Estado(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), proximo);
    // The expected committed row is the new-row text with its leading field replaced by NOVO.
    // "|S|0" becomes "NOVO|S|0", and "" becomes "NOVO" because ^[^|]* also matches the empty
    // start.
    EXPECT_EQ(Linha(QStringLiteral("select %1 from %2 where CODIGO = %3").arg(c.colunas, c.tabela).arg(proximo)),
              QString(c.novo).replace(QRegularExpression("^[^|]*"), "NOVO"));
    delete f.data();
  }
}

TEST_F(Classificacao, ACollectionWithoutANameIsNeitherSavedNorChanged) {
  a.Sql({"insert into COLECOES (CODIGO, DESCRI) values (5, '')", "insert into COLECOES (CODIGO, DESCRI) values (6, 'VERAO')"});
  ASSERT_TRUE(Abre("Colecoes", "TFormColecoes"));
  const qint64 gerador = Gerador("GEN_COLECOES_ID");
  ClicaNavegador(f->DBNavigator1, nbInsert);
  // A post with nothing typed is refused and the dataset stays in insert.
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Estado(), TDataSetState::dsInsert) << "refused without a message";
  // Blanks alone count as no name.
  TypeText("   ");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Estado(), TDataSetState::dsInsert);
  ClicaNavegador(f->DBNavigator1, nbCancel);
  // Both refused posts and the cancel leave the generator where it was read before the insert.
  EXPECT_EQ(Gerador("GEN_COLECOES_ID"), gerador) << "no number drawn";

  // Row 5 was stored with an empty name straight through SQL. The form refuses to edit it but lets
  // it be deleted.
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 5));
  ClicaNavegador(f->DBNavigator1, nbEdit);
  EXPECT_EQ(Estado(), TDataSetState::dsBrowse);
  a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Linhas("select CODIGO from COLECOES"), QStringList({"6"})) << "but it can be deleted";
}

// Sector 4 points at department 99, which does not exist, so the combo shows no name.
TEST_F(Classificacao, ASectorsDepartmentIsChosenFromTheDepartmentsReadWhenTheFormOpened) {
  a.Sql({"insert into DEPEST (CODIGO, DESCRI) values (3, 'FEMININO')", "insert into SETEST (CODIGO, DESCRI, DEPTO) values (4, 'BLUSAS', 99)"});
  auto* s = Abre<TFormSetEst>("Setores1", "TFormSetEst");
  ASSERT_TRUE(s);
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 4));
  EXPECT_EQ(s->ComboDepto->Text(), "") << "an unknown department shows no name";
  // A department added after the form opened is absent from the combo, which keeps the list it
  // read on opening.
  a.Sql({"insert into DEPEST (CODIGO, DESCRI) values (8, 'MASCULINO')"});
  EXPECT_EQ(s->ComboDepto->findText("MASCULINO"), -1);
  // Choosing a name writes that department's code into the bound edit, and the post stores it.
  EscolheNaLista(s->ComboDepto, "FEMININO");
  EXPECT_EQ(s->EditDepto->Text(), "3");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha("select DEPTO from SETEST where CODIGO = 4"), "3");
}

class Marcas : public CadastroCatalogo {
protected:
  // The brands are inserted before the session connects. 'Levi''s' is the SQL-escaped form of
  // Levi's.
  void SetUp() override {
    a.Sql({"insert into MARCAS (CODIGO, DESCRI, ICMS_INV) values (2, 'Levi''s', 12)",
           "insert into MARCAS (CODIGO, DESCRI) values (3, 'LEVEZA')", "insert into MARCAS (CODIGO, DESCRI) values (4, 'ZARA')",
           "set generator GEN_MARCAS_ID to 4"});
    CadastroCatalogo::SetUp();
  }
  void Pesquisa(const QString& nome, const QString& codigo) {
    Redigita(m->EditPesqNome, nome);
    Redigita(m->EditPesqCodigo, codigo);
    ClicaBotao(m->BitBtnPesquisa);
  }
  // Walks the dataset from the first row to Eof collecting codes. The list is sorted so the checks
  // ignore the query's order. The cursor is left at the end.
  QStringList Lista() {
    QStringList r;
    f->IBDataSet1->First();
    for (; !f->IBDataSet1->Eof(); f->IBDataSet1->Next()) r << Campo("CODIGO");
    r.sort();
    return r;
  }
  TFormMarcas* m = nullptr;
};

TEST_F(Marcas, TheSearchTakesTheCodeFirstThenAPieceOfTheNameInAnyCase) {
  m = Abre<TFormMarcas>("Marcas", "TFormMarcas");
  ASSERT_TRUE(m);
  // "lev" matches Levi's and LEVEZA whatever the case.
  Pesquisa("lev", "");
  EXPECT_EQ(Lista(), QStringList({"2", "3"}));
  Pesquisa("VI'S", "");
  EXPECT_EQ(Lista(), QStringList({"2"})) << "a quote is part of the name";
  // A code and a name together: the code decides, giving brand 4 although its name has no "LEV".
  Pesquisa("LEV", "4");
  EXPECT_EQ(Lista(), QStringList({"4"}));
  Pesquisa("", "");
  EXPECT_EQ(Lista(), QStringList({"1", "2", "3", "4"}));

  // The input left last keeps its value.
  Redigita(m->EditPesqCodigo, "4");
  Redigita(m->EditPesqNome, "Z");
  Clica(m->EditPesqCodigo);
  EXPECT_EQ(m->EditPesqCodigo->Text(), "");
  EXPECT_EQ(m->EditPesqNome->Text(), "Z") << "typed in upper case";

  // A brand inserted after a search still posts.
  Pesquisa("ZA", "");
  // A brand inserted while a search filter is applied still posts, taking the REFSEQ and ULTREF
  // defaults.
  ClicaNavegador(f->DBNavigator1, nbInsert);
  TypeText("ZOOMP");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha("select REFSEQ, ULTREF from MARCAS where DESCRI = 'ZOOMP'"), "S|0");
}

// '%' and '_' in the searched name are characters; the last reference
// takes digits only (it is a whole number in the table).
TEST_F(Marcas, WildcardsAreLiteralAndTheLastReferenceTakesDigitsOnly) {
  a.Sql({"insert into MARCAS (CODIGO, DESCRI) values (5, '100% ALGODAO')"});
  m = Abre<TFormMarcas>("Marcas", "TFormMarcas");
  ASSERT_TRUE(m);
  // If '%' and '_' acted as LIKE wildcards, '%' would match all brands and '_' every non-empty
  // name. Here '%' finds only brand 5, and '_' finds none.
  Pesquisa("%", "");
  EXPECT_EQ(Lista(), QStringList({"5"}));
  Pesquisa("_", "");
  EXPECT_EQ(Lista(), QStringList());
  Pesquisa("", "");
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 3));
  ClicaNavegador(f->DBNavigator1, nbEdit);
  // The letter is dropped as typed, so "12a3" leaves "123".
  Redigita(m->JvDBMaskEdit2, "12a3");
  EXPECT_EQ(m->JvDBMaskEdit2->Text(), "123");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha("select ULTREF from MARCAS where CODIGO = 3"), "123");
}

// Without the parameter the field and its label are hidden. Posting a new description for brand 2
// still keeps its stored ICMS_INV of 12.
TEST_F(Marcas, TheInventoryIcmsIsShownOnlyForTheModelBBookAndKeptOtherwise) {
  m = Abre<TFormMarcas>("Marcas", "TFormMarcas");
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->EditIcmsInv->isVisible());
  EXPECT_FALSE(m->LabelIcmsInv->isVisible());
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  // The row is changed by typing into it and posting, with no nbEdit click first.
  Redigita(m->EditDescri, "LEVIS");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha("select DESCRI, ICMS_INV from MARCAS where CODIGO = 2"), "LEVIS|12");
  delete f.data();

  // The parameter is loaded before the form is opened again, and the field shows on the new form.
  CarregaParametros({{"INVENTARIO MODELO B", "SIM"}});
  m = Abre<TFormMarcas>("Marcas", "TFormMarcas");
  EXPECT_TRUE(m->EditIcmsInv->isVisible());
}

TEST_F(Classificacao, TheGroupsFieldsFollowTheParametersAndTheListTheChosenOrder) {
  a.Sql({"insert into GREST (CODIGO, DESCRI, TIPETI) values (2, 'ACESSORIOS', 3)"});
  auto* g = Abre<TFormGrEst>("Grupos", "TFormGrEst");
  ASSERT_TRUE(g);
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  // Group 2's stored type 3 is shown as the list's "03" entry.
  EXPECT_EQ(g->ComboTipEti->Text(), "03 - Jóias") << "shown...";
  EXPECT_FALSE(g->ComboTipEti->isEnabled()) << "...but not to be changed";
  EXPECT_FALSE(g->EditPerCom->isVisible());
  EXPECT_TRUE(g->EditPerCom2->isVisible());
  EXPECT_FALSE(g->EditPerCom2->isEnabled());
  EXPECT_EQ(Campo("DESCRI"), "ACESSORIOS");
  f->IBDataSet1->First();
  EXPECT_EQ(Campo("CODIGO"), "2") << "by name first";
  // Order entry 1 lists by code, so row 1 comes first.
  EscolheNaLista(g->ComboPesqOrdem, 1);
  EXPECT_EQ(Campo("CODIGO"), "1");
  delete f.data();

  CarregaParametros({{"MULTIPLOS MODELOS ETIQUETAS", "SIM"}, {"PERCENTUAL DE COMISSAO POR GRUPO", "SIM"}});
  g = Abre<TFormGrEst>("Grupos", "TFormGrEst");
  EXPECT_TRUE(g->ComboTipEti->isEnabled());
  EXPECT_TRUE(g->EditPerCom->isVisible());
  EXPECT_TRUE(g->EditPerCom2->isEnabled());
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  // List index 18 is stored as type 19. The stored type is the zero-based index plus one.
  EscolheNaLista(g->ComboTipEti, 18);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha("select TIPETI from GREST where CODIGO = 2"), "19");
}

}  // namespace

namespace {

TEST_F(Classificacao, TheGroupsReportListsEveryGroupInTheChosenOrderWithItsSectorCode) {
  a.Sql({"insert into GREST (CODIGO, DESCRI, SETOR) values (3, 'CALCAS', 7)",
         "insert into GREST (CODIGO, DESCRI, SETOR) values (2, 'BLUSAS', null)"});
  // Renders each report line as "code|name|sector". The second arg fills %2 and %3 together, so a
  // NULL sector becomes an empty last field.
  auto texto = [](const std::vector<TLinhaGrupoEstoque>& linhas) {
    QStringList r;
    for (const auto& l : linhas) r << QStringLiteral("%1|%2|%3").arg(l.Codigo).arg(l.Descri, l.Setor);
    return r;
  };
  // Group 1's expected line comes from its committed row with "<null>" removed, so the check holds
  // whatever row 1 contains.
  const QString grupo1 = Linha("select CODIGO, DESCRI, SETOR from GREST where CODIGO = 1").replace("<null>", "");
  EXPECT_EQ(texto(ConsultaGruposEstoque(a.Dm()->IBDatabase1, {.PorCodigo = true})),
            QStringList({grupo1, "2|BLUSAS|", "3|CALCAS|7"}));
  // In name order only the first two lines are compared, which leaves row 1 out of this check.
  EXPECT_EQ(texto(ConsultaGruposEstoque(a.Dm()->IBDatabase1, {.PorCodigo = false})).mid(0, 2),
            QStringList({"2|BLUSAS|", "3|CALCAS|7"}));
}

}  // namespace

namespace {

// The groups' page, byte for byte, in code order: three rows in alternating
// colours, a group without a sector, names that need escaping.
TEST_F(Classificacao, TheGroupsReportIsTheExpectedPage) {
  // '&' in both the group name and the shop name must be escaped in the page.
  a.Sql({"insert into GREST (CODIGO, DESCRI, SETOR) values (2, 'CAMA & MESA', 5)",
         "insert into GREST (CODIGO, DESCRI, SETOR) values (3, 'BLUSAS', null)"});
  // A temporary directory becomes the program directory so the report is written under a throwaway
  // report folder.
  QTemporaryDir programa;
  os::SetProgramDir(programa.path());
  QDir().mkpath(os::ReportDir());
  QStringList abertos;
  // The opener is replaced to record each path instead of launching a viewer. Returning true
  // reports the open as done, and the previous opener is restored at the end.
  const auto anterior = os::SetOpener([&](const os::OpenRequest& r) {
    abertos << r.path;
    return true;
  });
  // The helpers feeding the page header are fixed so the page is identical on every run. TearDown
  // clears them again.
  TSessaoHelpers& s = SessaoHelpers();
  s.ComandoVisualHtml = [] { return QStringLiteral("B"); };
  s.VersaoPrograma = [] { return QStringLiteral("4.5.161"); };
  s.DataSistema = [] { return QStringLiteral("05/03/24"); };
  s.NomeFantasia = [] { return QString::fromUtf8("Loja & Cia São José"); };

  auto* g = Abre<TFormGrEst>("Grupos", "TFormGrEst");
  ASSERT_TRUE(g);
  // Code order is chosen and row 2 is located before printing, so the cursor can be checked after
  // the report runs.
  EscolheNaLista(g->ComboPesqOrdem, 1);
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", 2));
  ClicaBotao(g->BitBtnImprimir);
  EXPECT_EQ(Campo("CODIGO"), "2") << "the list stays on its row";
  ASSERT_EQ(abertos.size(), 1);
  // The single opened file must match the expected page byte for byte.
  EXPECT_TRUE(PaginaIgualEsperada(abertos.first(), "tests/catalogue/esperado/GruposEstoque.htm"));
  os::SetOpener(anterior);
  os::SetProgramDir({});
}

}  // namespace
