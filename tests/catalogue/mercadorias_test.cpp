// The goods register: each search filter, the refused searches, and the
// items and margins its scrolling loads.
#include "cadastro_fixture.h"
#include "catalogue/PesquisaMercadorias.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"
#include "shell/UnitBib.h"
#include "vcl/Windows.h"
#include "Interacao.h"
#include <QLayout>
#include <QScrollArea>

namespace {

class Mercadorias : public CadastroCatalogo {
protected:
  void SetUp() override {
    // The rows go in before the base SetUp and the form opens after it, so the register starts
    // over data already in place.
    a.Sql({"insert into GREST (CODIGO, DESCRI) values (71, 'CAMISAS')",
           "insert into MARCAS (CODIGO, DESCRI) values (72, 'MARCA X')",
           "insert into MARCAS (CODIGO, DESCRI) values (73, 'MARCA Y')"});
    // code, description, group, brand, reference, cost, sale
    Mercadoria(9001, "CAMISA AZUL", 71, 72, "AB", 50, 100);
    // Group 1 is not inserted here. A cost of 0 is what later leaves this goods without margins.
    Mercadoria(9002, "CAMISA VERDE", 1, 72, "XABY", 0, 80);
    // The quote in the description goes through the doubling done in Mercadoria.
    Mercadoria(9003, "CALCA O'NEIL", 71, 73, "AB", 40, 60);
    Item(9001, 90011, "AZUL", "P", 7890000000011, "");
    Item(9001, 90012, "AZUL", "M", 7890000000028, "");
    // Barcode 0 and a blank complement, which later sort this item first.
    Item(9001, 90010, "", "G", 0, "");
    // This is the only item with a GTIN, and it differs from the item's barcode.
    Item(9002, 90021, "VERDE", "P", 7890000000035, "7891234567895");
    Item(9003, 90031, "", "U", 7891234567000, "");
    CadastroCatalogo::SetUp();
    m = Abre<TFormMercadorias>(QStringLiteral("Mercadorias"), QStringLiteral("TFormMercadorias"));
    ASSERT_TRUE(m);
  }
  void Mercadoria(int codmer, const char* descri, int grupo, int marca, const char* refer, int custo, int venda) {
    // Values are pasted into the statement. Only the description has its quotes doubled, so
    // references passed here must contain no quote. Every goods uses size table 1.
    a.Sql({QStringLiteral("insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, REFER, TABTAM, UNID, CODTRI, PRECUS, PREVEN) "
                          "values (%1, '%2', %3, %4, '%5', 1, 'UN', 'T', %6, %7)")
               .arg(codmer).arg(QString::fromUtf8(descri).replace("'", "''")).arg(grupo).arg(marca)
               .arg(QString::fromLatin1(refer)).arg(custo).arg(venda)});
  }
  void Item(int codmer, int codite, const char* comple, const char* tam, qint64 codbar, const char* gtin) {
    // Complement, size and GTIN are pasted raw, so none of them may contain a quote. The barcode
    // is qint64 because 13 digits exceed int.
    a.Sql({QStringLiteral("insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, GTIN) values (%1, %2, '%3', '%4', %5, '%6')")
               .arg(codite).arg(codmer).arg(QLatin1String(comple), QLatin1String(tam)).arg(codbar).arg(QLatin1String(gtin))});
  }
  // The goods listed, by code.
  QStringList Listadas() {
    QStringList r;
    // With no search run yet, the list is empty instead of reading a closed dataset.
    if (!m->IBDataSetMercad->Active()) return r;
    // Walking the list moves the current goods, so after Pesquisa the cursor sits past the last
    // row and not on the first.
    m->IBDataSetMercad->First();
    for (; !m->IBDataSetMercad->Eof(); m->IBDataSetMercad->Next())
      r << m->IBDataSetMercad->FieldByName("CODMER")->AsString();
    return r;
  }
  // Searches; the list is left on its first goods.
  void Procura(const TFiltroMercadorias& filtro) {
    // Every field and box is retyped or reset on each call, so the filters of an earlier search
    // never carry over.
    Redigita(m->EditGrEstPesq, filtro.Grupo);
    Redigita(m->EditMarcaPesq, filtro.Marca);
    Redigita(m->EditReferPesq, filtro.Refer);
    MarcaCaixa(m->CheckBoxParteRef, filtro.ParteRef);
    Redigita(m->EditDescriPesq, filtro.Descri);
    MarcaCaixa(m->CheckBoxParteDescr, filtro.ParteDescr);
    Redigita(m->EditCodBarPesq, filtro.CodBar);
    MarcaCaixa(m->CheckBoxPesqGtin, filtro.PesqGtin);
    Redigita(m->EditCodItePesq, filtro.CodIte);
    ClicaBotao(m->BitBtnPesquisa);
  }
  QStringList Pesquisa(const TFiltroMercadorias& filtro) {
    Procura(filtro);
    return Listadas();
  }
  // Reads the current record of the item dataset, the one the search or scrolling positioned.
  QString ItemAtual() const { return m->Itens->IBDataSetItens->FieldByName("CODITE")->AsString(); }

  TFormMercadorias* m = nullptr;
};

TEST_F(Mercadorias, OpensEmptyAndEachFilterListsItsGoodsByDescription) {
  EXPECT_FALSE(m->IBDataSetMercad->Active());
  EXPECT_EQ(m->PageControl1->ActivePage()->Text(), QStringLiteral("Principal"));
  struct Caso {
    const char* nome;
    TFiltroMercadorias filtro;
    QStringList esperadas;
  } casos[] = {
      {"group", {.Grupo = "71"}, {"9003", "9001"}},
      {"brand", {.Marca = "72"}, {"9001", "9002"}},
      {"group and brand", {.Grupo = "71", .Marca = "72"}, {"9001"}},
      {"exact reference", {.Refer = "AB"}, {"9003", "9001"}},
      {"part of the reference", {.Refer = "AB", .ParteRef = true}, {"9003", "9001", "9002"}},
      {"part of the description", {.Descri = "camisa"}, {"9001", "9002"}},
      {"whole description", {.Descri = "CAMISA", .ParteDescr = false}, {}},
      {"a quote in the description is text", {.Descri = "O'NEIL"}, {"9003"}},
      {"barcode", {.CodBar = "7890000000028"}, {"9001"}},
      {"barcode finds the GTIN", {.CodBar = "7891234567895"}, {"9002"}},
      {"GTIN not searched", {.CodBar = "7891234567895", .PesqGtin = false}, {}},
      {"barcode within the brand", {.Marca = "73", .CodBar = "7890000000028"}, {}},
      {"internal code", {.CodIte = "90021"}, {"9002"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Pesquisa(c.filtro), c.esperadas) << c.nome;
  // None of these filtered searches asks the user anything.
  EXPECT_TRUE(a.dialogos.Boxes().empty());
}

TEST_F(Mercadorias, EmptySearchAsksAndTwoCodesAreRefused) {
  // An empty search asks before listing everything. Answering no leaves the list empty.
  a.dialogos.Answer(IDNO);
  EXPECT_EQ(Pesquisa({}), QStringList());
  a.dialogos.Answer(IDYES);
  const QStringList todas = Pesquisa({});
  EXPECT_TRUE(todas.contains("9001") && todas.contains("9002") && todas.contains("9003"));
  ASSERT_EQ(a.dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(a.dialogos.Boxes()[0].text.startsWith("Deseja pesquisar todo o Cadastro de Mercadorias?"));

  a.dialogos.Answer(IDOK);
  // A barcode together with an internal code is refused with a message, and the list from the
  // previous search stays untouched.
  EXPECT_EQ(Pesquisa({.CodBar = "7890000000028", .CodIte = "90011"}), todas) << "the previous list stays";
  ASSERT_EQ(a.dialogos.Boxes().size(), 3u);
  EXPECT_EQ(a.dialogos.Boxes()[2].text, QStringLiteral("Não é possível informar Cód.Barras E Cód.Interno ao mesmo tempo"));
}

TEST_F(Mercadorias, ScrollingLoadsTheItemsAndMarginsAndTheTypedCodePositionsTheItem) {
  // A barcode search positions the items on the matching item, not on the first one.
  Procura({.CodBar = "7890000000028"});
  EXPECT_EQ(ItemAtual(), "90012");
  // Cost 50 and sale 100 give (100-50)/50 = 100% and (100-50)/100 = 50%.
  EXPECT_EQ(m->LabelMargem1->Text(), "100%");
  EXPECT_EQ(m->LabelMargem2->Text(), "50%");
  QStringList itens;
  for (m->Itens->IBDataSetItens->First(); !m->Itens->IBDataSetItens->Eof(); m->Itens->IBDataSetItens->Next())
    itens << m->Itens->IBDataSetItens->FieldByName("COMPLE")->AsString().trimmed() + "/" +
                 m->Itens->IBDataSetItens->FieldByName("TAM")->AsString().trimmed();
  // The blank complement sorts first, then the AZUL sizes with M before P.
  EXPECT_EQ(itens, (QStringList{"/G", "AZUL/M", "AZUL/P"}));

  Procura({.CodIte = "90011"});
  EXPECT_EQ(ItemAtual(), "90011");
  Procura({.CodBar = "7891234567895"});
  EXPECT_EQ(ItemAtual(), "90021") << "located by its GTIN";
  // With a cost of 0 both margins are left blank.
  EXPECT_EQ(m->LabelMargem1->Text(), "") << "no cost, no margins";

  Procura({.Marca = "72"});
  // Scrolling to 9002 reloads its items. Going back to 9001 brings its three items again.
  m->IBDataSetMercad->Next();
  EXPECT_EQ(ItemAtual(), "90021");
  m->IBDataSetMercad->First();
  EXPECT_EQ(m->Itens->IBDataSetItens->RecordCount(), 3);

  Procura({.Descri = "NADA"});
  // A search that finds nothing closes the items and clears both margins.
  EXPECT_FALSE(m->Itens->IBDataSetItens->Active());
  EXPECT_EQ(m->LabelMargem1->Text(), "");
  EXPECT_EQ(m->LabelMargem2->Text(), "");
}

// With no goods chosen (the register just opened, a search that found none,
// a new goods not yet saved) the item box has no items to work on: its
// barcode and stock movement buttons say so, its navigator waits for a goods.
TEST_F(Mercadorias, TheItemBoxWithNoGoodsSaysSoOrWaits) {
  const QString semMercadoria = QStringLiteral(
      "Não há mercadoria escolhida: pesquise a mercadoria (ou grave a nova) para então cuidar dos seus itens.");
  // The cases run one after another on the same form, so the insert case starts from the empty
  // search before it.
  const std::pair<const char*, std::function<void()>> casos[] = {
      {"just opened", [] {}},
      {"nothing found", [&] { Procura({.Descri = "NADA"}); }},
      {"a new goods being typed", [&] { ClicaNavegador(f->DBNavigator1, nbInsert); }},
  };
  for (const auto& [caso, prepara] : casos) {
    SCOPED_TRACE(caso);
    prepara();
    for (TBitBtn* botao : {m->Itens->BitBtnGeraCodBar, m->Itens->BitBtnConsultarMovtoEstoque}) {
      // The boxes are cleared and the answer queued again for each button, so each click is
      // counted alone.
      a.dialogos.Clear();
      a.dialogos.Answer(semMercadoria, IDOK);
      ClicaBotao(botao);
      EXPECT_EQ(a.dialogos.Boxes().size(), 1u) << botao->Name.toStdString();
    }
    // The item navigator cannot insert or post until goods are chosen.
    for (TNavigateBtn b : {nbInsert, nbPost}) EXPECT_FALSE(m->Itens->DBNavigator2->Button(b)->isEnabled());
    EXPECT_EQ(m->Itens->IBDataSetItens->State(), TDataSetState::dsInactive);
  }
}

// "Gerar Nova Referência" numbers the reference of the goods shown or being
// typed. With none (the register just opened, a search that found none, a
// new goods cancelled there) it says so in the register's words, and starts
// nothing; with one, the reference goes on it, under its brand.
TEST_F(Mercadorias, NewReferenceWithNoGoodsSaysSoAndWithOneGoesOnIt) {
  // This wording differs from the item box's message and must match exactly.
  const QString semMercadoria = QStringLiteral(
      "Não há mercadoria escolhida: pesquise a mercadoria (ou inclua uma nova) para então gerar a sua referência.");
  const std::pair<const char*, std::function<void()>> semNenhuma[] = {
      {"just opened", [] {}},
      {"nothing found", [&] { Procura({.Descri = "NADA"}); }},
      {"a new goods cancelled", [&] {
         ClicaNavegador(f->DBNavigator1, nbInsert);
         ClicaNavegador(f->DBNavigator1, nbCancel);
       }},
  };
  for (const auto& [caso, prepara] : semNenhuma) {
    SCOPED_TRACE(caso);
    prepara();
    // The state is taken before the click so the test can show the refusal starts no insert or
    // edit.
    const TDataSetState antes = Estado();
    a.dialogos.Clear();
    a.dialogos.Answer(semMercadoria, IDOK);
    ClicaBotao(m->BitBtnGeraRefer);
    EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
    EXPECT_EQ(Estado(), antes);
  }

  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    TDataSetState estado;
    const char* referencia;
  } comUma[] = {
      {"a new goods being typed, its brand chosen",
       [&] {
         ClicaNavegador(f->DBNavigator1, nbInsert);
         Redigita(m->EditMarca, QStringLiteral("73"));
       },
       TDataSetState::dsInsert, "00001"},
      {"a goods shown, after an edit cancelled",
       [&] {
         ClicaNavegador(f->DBNavigator1, nbCancel);
         Procura({.CodIte = "90011"});
         Redigita(m->EditDescri, QStringLiteral("CAMISA AZUL CLARO"));
         // After the edit is cancelled the goods are shown, not edited. The button itself puts
         // them back into dsEdit to write the reference.
         ClicaNavegador(f->DBNavigator1, nbCancel);
       },
       TDataSetState::dsEdit, "00001"},
  };
  for (const Caso& c : comUma) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    a.dialogos.Clear();
    ClicaBotao(m->BitBtnGeraRefer);
    EXPECT_TRUE(a.dialogos.Boxes().empty()) << a.dialogos.Texts().join('\n').toStdString();
    EXPECT_EQ(Estado(), c.estado);
    EXPECT_EQ(Campo("REFER"), c.referencia);
  }
}

// On a 1024x768 screen the whole register shows without a scroll bar, with
// its buttons' captions whole.
TEST_F(Mercadorias, TheWindowFits1024x768WithItsCaptionsWhole) {
  // The screen size is forced only while the form is created and shown, then reset so later tests
  // see the real screen.
  Screen->SetSizeForTests(QSize(1024, 768));
  QPointer<TFormMercadorias> j = NewForm<TFormMercadorias>(Application);
  ShowAndActivate(j);
  QCoreApplication::processEvents();
  Screen->SetSizeForTests(QSize());
  // A scroll area appears only when the content does not fit. The message prints the layout's
  // minimum size.
  EXPECT_EQ(j->findChild<QScrollArea*>(), nullptr) << "content " << j->layout()->totalMinimumSize().width() << "x"
                                                   << j->layout()->totalMinimumSize().height();
  for (TBitBtn* b : {j->BitBtnGeraRefer, j->BitBtnPesquisa, j->Itens->BitBtnConsultarMovtoEstoque,
                     j->Itens->BitBtnEtiqAvulsa, j->Abas->BitBtnConsultarEstoque, j->Documentos->BitBtnPedCompra})
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->text().toStdString();
  delete j.data();
}

TEST(PesquisaMercadorias, TypedCodesReachTheStatementOnlyAsParameters) {
  // The typed group, reference and barcode carry SQL or non-numeric text.
  const TSql p = PesquisaMercadorias({.Grupo = "1 or 1=1", .Marca = "72", .Refer = "A' or '1'='1", .CodBar = "12x"});
  // None of the typed values appears in the statement's text; they only travel as bound values.
  for (const char* typed : {"1=1", "'1'", "12x", "72"}) EXPECT_FALSE(p.Texto().contains(typed)) << typed;
  // The values bound, written out: a code that is no number matches nothing.
  const QString valores = p.ComLiterais();
  // A group that is no number is bound as -1, and the reference's quotes come out doubled in the
  // written literal.
  EXPECT_TRUE(valores.contains("grupo = -1")) << valores.toStdString();
  EXPECT_TRUE(valores.contains("marca = 72")) << valores.toStdString();
  EXPECT_TRUE(valores.contains("refer = 'A'' or ''1''=''1'")) << valores.toStdString();
}

}  // namespace

namespace {

// An empty result means the item is accepted. Otherwise the first failed check's message is
// returned, in this order: size, barcode, complement, GTIN.
TEST(ItemMercadoria, ChecksBeforePostInTheirOrder) {
  struct Caso {
    const char *tam, *codbar, *comple, *gtin, *erro;
  } casos[] = {
      {"P", "0", "", "", ""},
      {"P", "123", "AZUL CLARO", "12345678", ""},
      {"P", "123", "", "123456789012", ""},
      {"P", "123", "", "1234567890123", ""},
      {" ", "123", "", "", "Tamanho é Obrigatório!"},
      {"P", " ", "", "", "Código de Barras é Obrigatório!"},
      {"P", "123", " AZUL", "", "O Complemento/cor não pode começar por espaço"},
      {"P", "123", "", "12345678901234", "GTIN Inválido!"},
      {"P", "123", "", "123", "GTIN Inválido!"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ErroItemMercadoria(c.tam, c.codbar, QString::fromUtf8(c.comple), c.gtin), QString::fromUtf8(c.erro))
        << c.tam << "|" << c.codbar << "|" << c.comple << "|" << c.gtin;
}

TEST_F(Mercadorias, NewReferenceIsStampedAndSavedWithTheGoods) {
  // The user's initials set here should end up in USUALT when the goods are saved.
  FormBib->Sigla = "ANA";
  Procura({.CodIte = "90011"});
  ClicaBotao(m->BitBtnGeraRefer);
  EXPECT_EQ(Estado(), TDataSetState::dsEdit);
  EXPECT_EQ(Campo("REFER"), "00001");
  ClicaNavegador(f->DBNavigator1, nbPost);
  // The save also stamps the change date; iif turns it into S or N.
  EXPECT_EQ(Linha("select REFER, USUALT, iif(DATALT is null, 'N', 'S') from MERCAD where CODMER = 9001"), "00001|ANA|S");
}

TEST_F(Mercadorias, AnItemGetsItsGoodsBarcodeAndCodeFromTheDatabaseAfterItsChecks) {
  Procura({.CodIte = "90011"});
  m->Itens->IBDataSetItens->Append();
  // The barcode button fills CODBAR on the appended item before anything is saved.
  ClicaBotao(m->Itens->BitBtnGeraCodBar);
  const QString codbar = m->Itens->IBDataSetItens->FieldByName("CODBAR")->AsString();
  EXPECT_FALSE(codbar.isEmpty());
  a.dialogos.Answer(IDOK);
  // With the size missing, the check shows its message and Post throws, leaving the insert open
  // for correction.
  EXPECT_ANY_THROW(m->Itens->IBDataSetItens->Post());
  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(a.dialogos.Boxes()[0].text, QStringLiteral("Tamanho é Obrigatório!"));
  EXPECT_EQ(m->Itens->IBDataSetItens->State(), TDataSetState::dsInsert);

  // Filling the size lets the same insert save. The database gives it a positive CODITE and ties
  // it to the current goods, 9001.
  m->Itens->IBDataSetItens->FieldByName("TAM")->SetAsString("GG");
  m->Itens->IBDataSetItens->Post();
  EXPECT_EQ(Linha(QStringLiteral("select CODMER, TAM, iif(CODITE > 0, 'S', 'N') from ITENS where CODBAR = %1").arg(codbar)),
            "9001|GG|S");
}

}  // namespace
