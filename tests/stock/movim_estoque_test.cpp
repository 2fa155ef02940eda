// The receiving form: opening, the goods searches, the goods data and its
// refusals, the quick searches and the whole receipt, driven as a user would.
#include "formularios_fixture.h"
#include "SegundaEstacao.h"
#include "catalogue/UnitMercadorias.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "shell/UnitPesqMercad.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock/EntradaRecebimento.h"
#include "stock/GradeRecebimento.h"
#include "stock/MercadoriaRecebimento.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/NotaRecebimento.h"
#include "stock/PesquisaRecebimento.h"
#include "stock/UnitMovimEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

namespace {

// Fixture that drives the receiving form through its parts. It seeds a second brand's goods and
// tables, opens the form on demand and keeps pointers to the form's search, invoice, goods and
// entry parts, so each test can type and click into them directly.
class Recebimento : public FormularioEstoque {
protected:
  // The base fixture runs first so the database and the station exist. Then it adds brand 2 with
  // its reference counter at 41, goods 502 and 503 both selling at 59,90, size table 2 with P, M
  // and G, one collection, and one NCM of the fiscal table. It also adds item 610 of goods 502
  // with barcode 2001 and a GTIN, and moves goods 501 to the same collection and size table. Later
  // tests lean on each of these values.
  void SetUp() override {
    FormularioEstoque::SetUp();
    // Brand 2 with two goods at 59,90, a collection, a three-size table,
    // and one NCM of the fiscal table.
    l.Sql(QStringLiteral(
        "insert into MARCAS (CODIGO, DESCRI, ULTREF) values (2, 'NIKE', 41);"
        "insert into COLECOES (CODIGO, DESCRI) values (1, 'VERAO');"
        "insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03) values (2, 'P-M-G', 'P', 'M', 'G');"
        "insert into TABNCMIBPT (CODIGO, DESCRI) values ('61091000', 'CAMISETAS');"
        "update MERCAD set COLECAO = 1, TABTAM = 2, CEST = '00.000.00', CODNCM = '61091000' where CODMER = 501;"
        "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, USAETI, PRECUS, PREVEN) "
        "values (502, 'TENIS CORRIDA', 2, 'T-1', 1, 2, 1, 'PC', '17', 'S', 30, 59.90);"
        "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, USAETI, PRECUS, PREVEN) "
        "values (503, 'CAMISETA DRY', 2, 'C-7', 1, 2, 1, 'PC', '17', 'S', 20, 59.90);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, GTIN) values (610, 502, 'PRETO', 'M', 2001, '7890000000019')"));
    // Fiscal integration starts off, so the CEST and NCM rules stay out of the other cases. The
    // one test that needs it sets it before opening the form.
    FormBib->IntegracaoFiscal = QString();
  }
  // Opens the form through the fixture's opener and caches its parts. The returned form is the
  // same one `f` holds.
  TFormMovimEstoque* AbreRecebimento() {
    Partes(Abre<TFormMovimEstoque>());
    return f;
  }
  // Keeps the form in `f` and borrows raw pointers to the four parts the form holds (taken with
  // get()), so they are only good while the form lives. The menu test calls this on the form it
  // finds on the screen instead of one opened here.
  void Partes(TFormMovimEstoque* form) {
    f = form;
    pesq = f->Pesquisa.get();
    nota = f->Nota.get();
    merc = f->Mercadoria.get();
    entrada = f->Entrada.get();
  }
  // `f` turns null once the form is freed, as in the menu test, and then nothing is closed here.
  void TearDown() override {
    if (f) f->Close();
  }
  // Types into the focused control, then Enter.
  void Digita(const QString& texto) {
    // Text goes to whatever control holds the focus, so the caller must have moved it there. The
    // Enter lets the form's own key handling step to the next field, as a user would.
    TypeText(texto);
    PressKey(VK_RETURN);
  }
  // The lookup of goods, with a script pressing keys in it.
  void NaPesquisa(std::function<void(TFormPesqMercad&)> script) {
    // The handler is registered before the key or click that opens the modal lookup, and runs when
    // that lookup shows. It activates the lookup and puts the focus on its grid, so the script's
    // arrow and Enter keys act on the rows; Escape closes it without a choice.
    l.a.dialogos.OnModal(QStringLiteral("TFormPesqMercad"), [script](TForm& form) {
      auto& p = static_cast<TFormPesqMercad&>(form);
      ShowAndActivate(&p);
      p.DBGrid1->SetFocus();
      script(p);
    });
  }
  void Procura(const QString& marca, const QString& refer) {
    // Fills brand and reference and presses the search's OK. Every message the search raises must
    // have been answered beforehand through the scripted dialogs.
    Redigita(pesq->EditMarca, marca);
    Redigita(pesq->EditRefer, refer);
    ClicaBotao(pesq->BitBtnPesqOK);
  }
  QString Mercad(const QString& colunas, const QString& onde) {
    const auto linhas = Linhas(QStringLiteral("select %1 from MERCAD where %2").arg(colunas, onde));
    return linhas.isEmpty() ? QStringLiteral("<none>") : linhas.first().join(QLatin1Char('|'));
  }

  // Guarded pointer to the form: it becomes null when the form is freed, which the menu test
  // checks after escaping and freeing the forms.
  QPointer<TFormMovimEstoque> f;
  TPesquisaRecebimento* pesq = nullptr;
  TNotaRecebimento* nota = nullptr;
  TMercadoriaRecebimento* merc = nullptr;
  TEntradaRecebimento* entrada = nullptr;
};

// The menu entry opens the form, found among the screen's forms rather than opened by the fixture.
// The movement-type combo starts on "Recebimento de Mercadorias", type 11, and the goods fields
// start at their defaults.
TEST_F(Recebimento, MenuEntryOpensTheFormWithItsDefaultsAndEscapeClosesIt) {
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("Entrada1")));
  // Every form of the receiving class on the screen is passed to Partes in turn, so the last one
  // in the screen's list is kept.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* m = dynamic_cast<TFormMovimEstoque*>(Screen->Forms(i))) Partes(m);
  ASSERT_TRUE(f);
  ShowAndActivate(f);
  EXPECT_EQ(f->Text(), "Recebimento de Mercadorias");
  EXPECT_EQ(pesq->ComboTipMov->Items()->lines(), (QStringList{"Recebimento de Mercadorias", "Outras Entradas"}));
  EXPECT_EQ(pesq->ComboTipMov->ItemIndex(), 0);
  EXPECT_EQ(pesq->TipoMovimento(), 11);
  // Choosing "Outras Entradas" changes the type the movements will carry from 11 to 19.
  EscolheNaLista(pesq->ComboTipMov, QStringLiteral("Outras Entradas"));
  EXPECT_EQ(pesq->TipoMovimento(), 19) << "\"Outras Entradas\" is posted as such";
  // The goods defaults: unit PC, tax code 17, a CEST and an NCM of zeros, and labels on.
  EXPECT_EQ(QStringList({merc->EditUnid->Text(), merc->EditCodTri->Text(), merc->EditCest->Text(),
                         merc->EditCodNcm->Text(), merc->EditUsaEti->Text()}),
            (QStringList{"PC", "17", "00.000.00", "00000000", "S"}));
  // The goods data, the colour and branch step, the goods-register button and the quantity grid
  // all start hidden; each appears only once the step before it is confirmed.
  for (TControl* c : std::initializer_list<TControl*>{merc->PanelDados, entrada->PanelCompFil, f->BitBtnMercadoria,
                                                      entrada->PanelQtdes})
    EXPECT_FALSE(c->Visible()) << c->Name.toStdString();
  EXPECT_EQ(pesq->EditMarca->Text(), "");
  EXPECT_EQ(nota->ComboFornec->ItemIndex(), -1);
  EXPECT_FALSE(pesq->BitBtnPesqCodBar->TabStop());
  EXPECT_EQ(pesq->EditPesqCodBar->Tag, 1);

  // Escape asks before closing: No leaves the form visible, and Yes closes it. Once the forms are
  // freed, the guarded pointer is null.
  l.a.dialogos.Answer(QStringLiteral("Deseja fechar a janela?"), IDNO);
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(f->Visible());
  l.a.dialogos.Answer(QStringLiteral("Deseja fechar a janela?"), IDYES);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
}

// A blank brand or reference, or a reference starting with a space, is refused with its message,
// and the goods data stays hidden. An unknown pair asks whether to register the goods; No returns
// the focus to the brand.
TEST_F(Recebimento, BrandAndReferenceSearchShowsTheGoodsOrRefuses) {
  AbreRecebimento();
  struct Caso {
    const char* marca;
    const char* refer;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"", "T-1", "Por favor informe Marca e Referência"},
                        Caso{"2", "  ", "Por favor informe Marca e Referência"},
                        Caso{"2", " T-1", "A referência não pode começar por espaço"}}) {
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    Procura(QLatin1String(c.marca), QLatin1String(c.refer));
    EXPECT_FALSE(merc->PanelDados->Visible()) << c.mensagem;
  }
  l.a.dialogos.Answer(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), IDNO);
  Procura(QStringLiteral("2"), QStringLiteral("X-9"));
  EXPECT_FALSE(merc->PanelDados->Visible());
  EXPECT_TRUE(pesq->EditMarca->Focused());

  // A found pair shows the goods data with the size table and the collection picked in their
  // combos. The shown margin is (59,90 − 30) / 30 × 100 = 99,67 %, and the focus lands on the
  // cost.
  Procura(QStringLiteral("2"), QStringLiteral("T-1"));
  EXPECT_TRUE(merc->PanelDados->Visible());
  EXPECT_EQ(merc->CodMer, 502);
  EXPECT_FALSE(merc->NovaMercadoria);
  EXPECT_EQ(merc->EditDescri->Text(), "TENIS CORRIDA");
  EXPECT_EQ(merc->ComboTabTam->Text(), "P-M-G") << "the size table's row is the current one";
  EXPECT_EQ(merc->ComboColecao->Text(), "VERAO");
  EXPECT_EQ(merc->EditPreVenAnt->Value(), 59.90);
  EXPECT_EQ(merc->EditMargemAnt->Value(), 99.67);
  EXPECT_TRUE(merc->EditPreCus->Focused());
  // Four boxes in all: the three refusals and the not-found question.
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 4u);

  // Back in the search panel the later steps hide again.
  Clica(pesq->EditRefer);
  // Putting the focus back in the reference edit hides the goods data again.
  EXPECT_FALSE(merc->PanelDados->Visible());
}

// New goods typed from the keyboard: the search fails, the goods are
// created with the defaults and the collection, and the colour step opens.
TEST_F(Recebimento, NewGoodsFromTheKeyboard) {
  // With brand and reference added to the description, a new goods' description starts as a space,
  // the brand's name and the reference. The caret sits at 0, so what the user types lands in front
  // of them.
  l.Parametro("INCLUI MARCA NA DESCR MERCADORIA", "SIM");
  l.Parametro("INCLUI REF NA DESCR MERCADORIA", "SIM");
  // With the cost history on, the first cost of new goods is written as a history row, being a
  // change from 0.
  l.Parametro("HISTORICO DE PRECOS DE CUSTO", "SIM");
  AbreRecebimento();
  EXPECT_TRUE(pesq->EditMarca->Focused());
  Digita("2");
  EXPECT_EQ(pesq->ComboMarca->Text(), "NIKE");
  // The first Enter took the brand code and moved to the brand's name shown in the combo; this one
  // moves past it to the reference.
  PressKey(VK_RETURN);  // past the brand's name
  l.a.dialogos.Answer(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), IDYES);
  Digita("N-50");
  // The not-found question was queued before this Enter. Yes turns the search into new goods, with
  // the form in its "Nova Mercadoria" state.
  PressKey(VK_RETURN);  // "Pesquisar"
  ASSERT_TRUE(merc->PanelDados->Visible());
  EXPECT_TRUE(merc->NovaMercadoria);
  EXPECT_EQ(merc->LabelOperMercad->Text(), "Nova Mercadoria");
  EXPECT_EQ(merc->EditDescri->Text(), " NIKE N-50");
  EXPECT_TRUE(merc->EditDescri->Focused());
  EXPECT_EQ(merc->EditDescri->SelStart(), 0) << "the user types the description in front";
  Digita("CHINELO");
  // Each code is followed by an extra Enter to step past the name shown beside it, as with the
  // brand.
  Digita("1");  // group
  PressKey(VK_RETURN);
  Digita("2");  // size table
  PressKey(VK_RETURN);
  Digita("1");  // collection
  PressKey(VK_RETURN);
  PressKey(VK_RETURN);  // unit PC
  PressKey(VK_RETURN);  // tax code 17
  PressKey(VK_RETURN);  // CEST
  PressKey(VK_RETURN);  // NCM
  PressKey(VK_RETURN);  // label flag S
  // A cost of 12,5 with a margin of 100 % gives a sale price of 12,5 × 2 = 25, computed as the
  // margin edit is left.
  Digita("12,5");       // cost
  Digita("100");        // margin
  EXPECT_EQ(merc->EditPreVen->Value(), 25);
  PressKey(VK_RETURN);  // sale price
  EXPECT_TRUE(merc->BitBtnMercadOK->Focused());
  // Confirming saves the goods with the defaults, the typed codes, the user's code and the day,
  // and clears the new-goods flag. The saved description is the typed text in front of the brand
  // and the reference.
  PressKey(VK_RETURN);  // "Confirmar Dados"

  const QString codmer = Valor("select CODMER from MERCAD where MARCA = 2 and REFER = 'N-50'");
  EXPECT_EQ(merc->CodMer, codmer.toInt());
  EXPECT_FALSE(merc->NovaMercadoria);
  EXPECT_EQ(Mercad("DESCRI, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CEST, CODNCM, USAETI, PRECUS, PREVEN, USUCAD, DATCAD",
                   "CODMER = " + codmer),
            "CHINELO NIKE N-50|1|2|1|PC|17|00.000.00|00000000|S|12.5|25|BIA|2024-03-05");
  EXPECT_EQ(Linhas("select PRECUS, DIGITA, DATA from HISPRECUS where CODMER = " + codmer),
            (QList<QStringList>{{"12.5", "BIA", "2024-03-05"}}))
      << "a new goods' cost is a change from 0";
  // The colour step opens with an empty colour list, since new goods have no items yet. The size
  // combo stays hidden, the destination branch starts at 1, and the only box shown was the
  // not-found question.
  EXPECT_TRUE(entrada->PanelCompFil->Visible());
  EXPECT_TRUE(f->BitBtnMercadoria->Visible());
  EXPECT_FALSE(entrada->ComboTam->Visible());
  EXPECT_EQ(entrada->EditFilDes->Text(), "1");
  EXPECT_EQ(entrada->ComboComple->Items()->Count(), 0);
  EXPECT_TRUE(entrada->ComboComple->Focused());
  EXPECT_EQ(merc->EditPreCusAnt->Value(), 12.5);
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
}

// Only a cost change writes the cost history; a new sale price saves the goods with who changed
// them and when, but adds no row. With the "clear branch" parameter the destination branch starts
// empty, and the colour combo lists the goods' existing colours with the first one picked.
TEST_F(Recebimento, ExistingGoodsSaveTheirChangesAndTheCostHistoryOnlyWhenTheCostChanged) {
  l.Parametro("HISTORICO DE PRECOS DE CUSTO", "SIM");
  l.Parametro("ENTRADA POR GRADE - LIMPA FILIAL", "SIM");
  AbreRecebimento();
  Procura(QStringLiteral("1"), QStringLiteral("B100"));
  Redigita(merc->EditPreVen, "29,9");
  ClicaBotao(merc->BitBtnMercadOK);
  EXPECT_EQ(Valor("select count(*) from HISPRECUS"), "0");
  EXPECT_EQ(Mercad("PREVEN, USUALT, DATALT, MARCA, REFER", "CODMER = 501"), "29.9|BIA|2024-03-05|1|B100");
  EXPECT_EQ(entrada->EditFilDes->Text(), "");
  EXPECT_EQ(entrada->ComboComple->Items()->lines(), (QStringList{"AZUL", "VERDE"}));
  EXPECT_EQ(entrada->ComboComple->Text(), "AZUL");

  // Editing the goods data again hides the colour step. Confirming a new cost of 11 then writes
  // one history row and the new cost.
  Redigita(merc->EditPreCus, "11");
  EXPECT_FALSE(entrada->PanelCompFil->Visible()) << "back in the goods data, the colour step hides";
  ClicaBotao(merc->BitBtnMercadOK);
  EXPECT_EQ(Linhas("select CODMER, PRECUS from HISPRECUS"), (QList<QStringList>{{"501", "11"}}));
  EXPECT_EQ(Mercad("PRECUS", "CODMER = 501"), "11");
}

// Each refusal of "Confirmar Dados": its message, the focus, nothing saved.
TEST_F(Recebimento, GoodsDataRefusals) {
  AbreRecebimento();
  struct Caso {
    const char* nome;
    std::function<void(TMercadoriaRecebimento&)> muda;
    const char* mensagem;
  };
  // Each case starts from a fresh search, so the change made by the case before it is discarded. A
  // sale price of 0, a blank group or unit, a label flag other than S or N, or a description
  // starting with a space returns the focus to the description. A missing collection puts the
  // focus on the collection edit instead.
  const Caso casos[] = {
      {"sale price 0", [](TMercadoriaRecebimento& m) { Redigita(m.EditPreVen, "0"); }, "Dados Insuficientes!"},
      {"no group", [](TMercadoriaRecebimento& m) { Redigita(m.EditGrEst, ""); }, "Dados Insuficientes!"},
      {"no unit", [](TMercadoriaRecebimento& m) { Redigita(m.EditUnid, " "); }, "Dados Insuficientes!"},
      {"label flag", [](TMercadoriaRecebimento& m) { Redigita(m.EditUsaEti, "X"); },
       "Informe S ou N no campo 'Usa Etiquetas'"},
      {"leading blank", [](TMercadoriaRecebimento& m) { Redigita(m.EditDescri, " TENIS"); },
       "A descrição não pode começar por espaço"},
      {"no collection", [](TMercadoriaRecebimento& m) { Redigita(m.EditColecao, ""); }, "Coleção é Obrigatória!"},
  };
  for (const Caso& c : casos) {
    Procura(QStringLiteral("2"), QStringLiteral("T-1"));
    c.muda(*merc);
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    ClicaBotao(merc->BitBtnMercadOK);
    EXPECT_FALSE(entrada->PanelCompFil->Visible()) << c.nome;
    EXPECT_TRUE(c.mensagem == std::string("Coleção é Obrigatória!") ? merc->EditColecao->Focused()
                                                                       : merc->EditDescri->Focused())
        << c.nome;
  }
  // No case saved anything: the row keeps its values and has no user of change recorded.
  EXPECT_EQ(Mercad("DESCRI, PREVEN, USAETI, COLECAO, USUALT", "CODMER = 502"), "TENIS CORRIDA|59.9|S|1|<null>");
  Procura(QStringLiteral("2"), QStringLiteral("T-1"));
  // Unlike a sale price of 0, a cost of 0 passes and opens the colour step.
  Redigita(merc->EditPreCus, "0");  // a cost of 0 is accepted
  ClicaBotao(merc->BitBtnMercadOK);
  EXPECT_TRUE(entrada->PanelCompFil->Visible());
}

// With fiscal integration on, tax code F requires a CEST other than zeros and any other code
// forbids one. An NCM of zeros is refused, and an NCM missing from the fiscal table asks whether
// to register anyway, where No refuses. The focus goes back to the description each time.
TEST_F(Recebimento, FiscalRulesWithFiscalIntegration) {
  FormBib->IntegracaoFiscal = QStringLiteral("SIM");
  AbreRecebimento();
  // The masked edits take the digits; their dots are the mask's.
  struct Caso {
    const char* codtri;
    const char* cest;
    const char* ncm;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"F", "0000000", "61091000", "O código é CEST obrigatório quando o Cód. Tributação = F!"},
      {"17", "1234567", "61091000", "O código é CEST só pode ser informado quando o Cód. Tributação = F!"},
      {"17", "0000000", "00000000", "O código NCM é obrigatório!"},
      {"17", "0000000", "99999999", "Código NCM inexistente no WIXO!\nCadastra assim mesmo?"},
  };
  for (const Caso& c : casos) {
    Procura(QStringLiteral("2"), QStringLiteral("T-1"));
    Redigita(merc->EditCodTri, QLatin1String(c.codtri));
    Redigita(merc->EditCest, QLatin1String(c.cest));
    Redigita(merc->EditCodNcm, QLatin1String(c.ncm));
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDNO);
    ClicaBotao(merc->BitBtnMercadOK);
    EXPECT_FALSE(entrada->PanelCompFil->Visible()) << c.mensagem;
    EXPECT_TRUE(merc->EditDescri->Focused()) << c.mensagem;
  }
  // Blank positions of a partly typed CEST become zeros.
  Procura(QStringLiteral("2"), QStringLiteral("T-1"));
  Redigita(merc->EditCodTri, QStringLiteral("F"));
  // "123" fills the first three digit positions, the two right arrows leave the next two blank,
  // and "45" fills the last two, so the edit holds 12.3__.45. Confirming turns the blanks into
  // zeros, giving 12.300.45, and the NCM 6109 becomes 61090000.
  Redigita(merc->EditCest, QStringLiteral("123"));
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  TypeText(QStringLiteral("45"));
  // The fiscal table holds only 61091000, so the NCM 61090000 brings the question, and Yes lets
  // the save go on.
  l.a.dialogos.Answer(QStringLiteral("Código NCM inexistente no WIXO!\nCadastra assim mesmo?"), IDYES);
  Redigita(merc->EditCodNcm, QStringLiteral("6109"));
  ClicaBotao(merc->BitBtnMercadOK);
  EXPECT_EQ(merc->EditCest->Text(), "12.300.45");
  EXPECT_EQ(merc->EditCodNcm->Text(), "61090000");
  EXPECT_EQ(Mercad("CODTRI, CEST, CODNCM", "CODMER = 502"), "F|12.300.45|61090000");
  EXPECT_TRUE(entrada->PanelCompFil->Visible());
}

// A trigger refuses new goods with reference F-1, so the insert fails inside the save. The error
// is shown, and the form stays on new goods with no code and the colour step closed. No row
// remains.
TEST_F(Recebimento, AFailedSaveLeavesTheFormWhereItWas) {
  // The exception and trigger are created through a connection of the test's own.
  auto conn = l.a.Banco().Connect();
  ExecutaDdl(conn.get(), QStringLiteral("create exception TESTE_FALHA 'gravação recusada'"));
  ExecutaDdl(conn.get(), QStringLiteral("create trigger MERCAD_FALHA for MERCAD before insert position 9 as begin "
                                          "if (new.REFER = 'F-1') then exception TESTE_FALHA; end"));
  AbreRecebimento();
  l.a.dialogos.Answer(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), IDYES);
  Procura(QStringLiteral("2"), QStringLiteral("F-1"));
  Redigita(merc->EditDescri, QStringLiteral("FALHA"));
  Redigita(merc->EditGrEst, QStringLiteral("1"));
  Redigita(merc->EditTabTam, QStringLiteral("2"));
  Redigita(merc->EditColecao, QStringLiteral("1"));
  Redigita(merc->EditPreVen, QStringLiteral("10"));
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(merc->BitBtnMercadOK);
  // Two boxes: the not-found question and the failure, whose text carries the trigger's exception
  // message.
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains("gravação recusada"));
  EXPECT_TRUE(merc->NovaMercadoria);
  EXPECT_EQ(merc->CodMer, 0);
  EXPECT_FALSE(entrada->PanelCompFil->Visible());
  EXPECT_EQ(Valor("select count(*) from MERCAD where REFER = 'F-1'"), "0");
}

// The reference generator needs a brand. For brand 2, whose counter stands at 41, it proposes the
// next number padded to five digits, 00042, and stores 42 as the counter. The not-found question
// is answered No, so no goods are registered under the new reference.
TEST_F(Recebimento, NewReferenceFromTheBrandCounter) {
  AbreRecebimento();
  l.a.dialogos.Answer(QStringLiteral("É obrigatório informar a Marca!"), IDOK);
  ClicaBotao(pesq->BitBtnGeraRefer);
  Redigita(pesq->EditMarca, QStringLiteral("2"));
  l.a.dialogos.Answer(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), IDNO);
  ClicaBotao(pesq->BitBtnGeraRefer);
  EXPECT_EQ(pesq->EditRefer->Text(), "00042");
  EXPECT_EQ(Valor("select ULTREF from MARCAS where CODIGO = 2"), "42");
}

// A cost of 10 with a margin of 50 % gives 10 × 1,5 = 15 on entering the sale price. Later, a sale
// price of 150 over a cost of 100 shows (150 − 100) / 100 = 50 % in the second margin edit once
// the sale price is left.
TEST_F(Recebimento, MarginsFromAndToTheSalePrice) {
  AbreRecebimento();
  Procura(QStringLiteral("1"), QStringLiteral("B100"));
  Redigita(merc->EditPreCus, QStringLiteral("10"));
  Redigita(merc->EditMargem, QStringLiteral("50"));
  Clica(merc->EditPreVen);
  EXPECT_EQ(merc->EditPreVen->Value(), 15);
  // Redigita with no control types into the focused one, here the sale price.
  Redigita(QStringLiteral("150"));
  Redigita(merc->EditPreCus, QStringLiteral("100"));
  // The sale price left again, now over the new cost.
  Clica(merc->EditPreVen);
  Clica(merc->EditPreCus);
  EXPECT_EQ(merc->EditMargem2->Value(), 50);
  Redigita(QStringLiteral("0"));
  Clica(merc->EditPreVen);
  Clica(merc->EditPreCus);
  // With a cost of 0 there is no margin to compute, so the edit keeps the 50 shown before.
  EXPECT_EQ(merc->EditMargem2->Value(), 50) << "without a cost the display keeps its value";
}

// The description search requires a brand, does nothing on a blank text, and reports a text that
// matches nothing. "a" matches both goods of brand 2; Down and Enter choose the second row, whose
// reference fills the search. The lookup's query is closed afterwards.
TEST_F(Recebimento, DescriptionSearchThroughTheGoodsLookup) {
  AbreRecebimento();
  Redigita(pesq->EditPesqDescr, QStringLiteral("i"));
  l.a.dialogos.Answer(QStringLiteral("É obrigatório informar a Marca!"), IDOK);
  ClicaBotao(pesq->BitBtnPesqDescr);
  Redigita(pesq->EditMarca, QStringLiteral("2"));
  Redigita(pesq->EditPesqDescr, QStringLiteral("  "));
  ClicaBotao(pesq->BitBtnPesqDescr);  // nothing to search
  Redigita(pesq->EditPesqDescr, QStringLiteral("xyz"));
  l.a.dialogos.Answer(QStringLiteral("Descrição Não Encontrada!"), IDOK);
  ClicaBotao(pesq->BitBtnPesqDescr);

  Redigita(pesq->EditPesqDescr, QStringLiteral("a"));
  // The lookup's script is registered before the Enter that opens it.
  NaPesquisa([](TFormPesqMercad& p) {
    EXPECT_EQ(p.DBGrid1->RowCountShown(), 2);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  });
  PressKey(VK_RETURN);  // Enter in the description searches
  EXPECT_EQ(pesq->EditRefer->Text(), "T-1") << "in description order, TENIS CORRIDA is second";
  EXPECT_EQ(merc->CodMer, 502);
  EXPECT_FALSE(DataModule1->IBQueryPesqMercad->Active());
}

// Each search reopens the lookup with the same select and new values: the
// statement prepared by the first search is the one the second runs (the
// server still knows it by the same number).
TEST_F(Recebimento, ASecondDescriptionSearchRunsTheStatementAlreadyPrepared) {
  AbreRecebimento();
  SegundaEstacao monitor(l.a.Banco());
  const auto comandoDaPesquisa = [&monitor] {
    return monitor.Linhas(QStringLiteral("select mon$statement_id from mon$statements\n"
                                         "where mon$attachment_id <> current_connection\n"
                                         "and mon$sql_text containing 'left join marcas m on m.codigo = x.marca'"));
  };
  Redigita(pesq->EditMarca, QStringLiteral("2"));
  QList<QStringList> comandos;
  // Each pass opens the lookup with Enter in the description edit and closes it with Escape,
  // choosing nothing.
  for (const char* texto : {"a", "tenis"}) {
    Redigita(pesq->EditPesqDescr, QString::fromLatin1(texto));
    NaPesquisa([](TFormPesqMercad&) { PressKey(VK_ESCAPE); });
    PressKey(VK_RETURN);
    ASSERT_EQ(comandoDaPesquisa().size(), 1);
    comandos << comandoDaPesquisa().front();
  }
  EXPECT_EQ(comandos[0], comandos[1]);
}

// The barcode edit keeps only digits, so "0002x001" becomes "0002001". Leaving the edit drops the
// leading zeros, giving 2001, the barcode of item 610, which selects goods 502 and fills in its
// brand 2.
TEST_F(Recebimento, BarcodeAndGtinSearch) {
  AbreRecebimento();
  Clica(pesq->EditPesqCodBar);
  TypeText(QStringLiteral("0002x001"));
  EXPECT_EQ(pesq->EditPesqCodBar->Text(), "0002001") << "digits only";
  ClicaBotao(pesq->BitBtnPesqCodBar);
  EXPECT_EQ(pesq->EditPesqCodBar->Text(), "2001") << "leaving the edit normalises it";
  EXPECT_EQ(pesq->EditMarca->Text(), "2");
  EXPECT_EQ(merc->CodMer, 502);

  // Another brand typed: the question; No leaves brand and reference.
  Procura(QStringLiteral("1"), QStringLiteral("B100"));
  // With brand 1 in the search, the GTIN of item 610 belongs to brand 2, so the search asks first.
  // No keeps goods 501 and its reference; Yes switches to goods 502.
  Redigita(pesq->EditPesqCodBar, QStringLiteral("7890000000019"));
  l.a.dialogos.Answer(QStringLiteral("Mercadoria de outra marca, OK?"), IDNO);
  ClicaBotao(pesq->BitBtnPesqCodBar);
  EXPECT_EQ(pesq->EditRefer->Text(), "B100");
  EXPECT_EQ(merc->CodMer, 501);
  l.a.dialogos.Answer(QStringLiteral("Mercadoria de outra marca, OK?"), IDYES);
  ClicaBotao(pesq->BitBtnPesqCodBar);
  EXPECT_EQ(pesq->EditRefer->Text(), "T-1") << "found through the GTIN";
  EXPECT_EQ(merc->CodMer, 502);

  // Barcode 1001 leads back to goods 501 of brand 1 while brand 2 is shown, so the question comes
  // again. Enter in the edit runs the search like the button. An unknown barcode is reported, and
  // the current goods stay.
  Redigita(pesq->EditPesqCodBar, QStringLiteral("1001"));
  l.a.dialogos.Answer(QStringLiteral("Mercadoria de outra marca, OK?"), IDYES);
  PressKey(VK_RETURN);
  EXPECT_EQ(merc->CodMer, 501);
  Redigita(pesq->EditPesqCodBar, QStringLiteral("99"));
  l.a.dialogos.Answer(QStringLiteral("Código de Barras Não Encontrado!"), IDOK);
  ClicaBotao(pesq->BitBtnPesqCodBar);
  EXPECT_EQ(merc->CodMer, 501);
}

// An empty price, 0, does nothing; 59,9 matches goods 502 and 503. Escape in the lookup chooses
// nothing, leaving the search empty. Enter then takes the first row, goods 503, filling in its
// brand and reference.
TEST_F(Recebimento, SalePriceSearch) {
  AbreRecebimento();
  ClicaBotao(pesq->BitBtnPesqPreVen);  // 0: nothing
  Redigita(pesq->EditPesqPreVen, QStringLiteral("59,9"));
  NaPesquisa([](TFormPesqMercad& p) {
    EXPECT_EQ(p.DBGrid1->RowCountShown(), 2);
    PressKey(VK_ESCAPE);
  });
  ClicaBotao(pesq->BitBtnPesqPreVen);
  EXPECT_EQ(pesq->EditMarca->Text(), "");
  EXPECT_FALSE(merc->PanelDados->Visible());
  NaPesquisa([](TFormPesqMercad&) { PressKey(VK_RETURN); });
  ClicaBotao(pesq->BitBtnPesqPreVen);
  EXPECT_EQ(pesq->EditMarca->Text(), "2");
  EXPECT_EQ(pesq->EditRefer->Text(), "C-7");
  EXPECT_EQ(merc->CodMer, 503);
  // A price that no goods have is reported with the description search's message.
  Redigita(pesq->EditPesqPreVen, QStringLiteral("1,23"));
  l.a.dialogos.Answer(QStringLiteral("Descrição Não Encontrada!"), IDOK);
  ClicaBotao(pesq->BitBtnPesqPreVen);
  // A figure no price can be is refused naming what was typed.
  Redigita(pesq->EditPesqPreVen, QStringLiteral("12345678901234567890"));
  // A figure too long for the currency type is refused with the typed text in the message, and the
  // current goods stay.
  l.a.dialogos.Answer(QStringLiteral("O valor 12345678901234567890 passa do limite que o sistema guarda!"), IDOK);
  ClicaBotao(pesq->BitBtnPesqPreVen);
  EXPECT_EQ(merc->CodMer, 503);
}

// The goods button opens the register on the goods being received, 10 px right of the receipt. Its
// top is at most 10 px below the receipt's, so that the window plus its frame (2 × 4 px wide and
// 30 + 4 px tall) fits in the screen's work area.
TEST_F(Recebimento, GoodsRegisterOpensOnTheGoodsBeingReceived) {
  AbreRecebimento();
  Procura(QStringLiteral("2"), QStringLiteral("T-1"));
  ClicaBotao(merc->BitBtnMercadOK);
  ASSERT_TRUE(f->BitBtnMercadoria->Visible());
  ClicaBotao(f->BitBtnMercadoria);
  TFormMercadorias* m = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* c = dynamic_cast<TFormMercadorias*>(Screen->Forms(i))) m = c;
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->Visible());
  // A step right of the receipt, and below it as far as the screen's bottom
  // leaves room for the register with its frame (a border of 4 px, the
  // title bar of 30).
  EXPECT_EQ(m->Left(), f->Left() + 10);
  EXPECT_LE(m->Top(), f->Top() + 10);
  EXPECT_TRUE(Screen->WorkAreaRect().ToQRect().contains(QRect(m->pos(), m->size() + QSize(8, 34))));
  // The register's data set stands on the row of goods 502.
  EXPECT_EQ(m->IBDataSetMercad->FieldByName("CODMER")->AsInteger(), 502);
  m->Close();
}

TEST(RecebimentoDados, TextsAndFiguresOfTheGoodsData) {
  // CompletaComZeros turns blanks into zeros within the given width: "12.3  .45" becomes
  // 12.300.45. "6109    X" at width 8 keeps its first eight positions, giving 61090000.
  EXPECT_EQ(CompletaComZeros(QStringLiteral("12.3  .45"), 9), "12.300.45");
  EXPECT_EQ(CompletaComZeros(QStringLiteral("6109    X"), 8), "61090000");
  // AcrescentaDescricao adds a space and the name. With 38 letters already there, the result is
  // cut to 40 characters, leaving " N".
  EXPECT_EQ(AcrescentaDescricao(QString(), QStringLiteral("NIKE")), " NIKE");
  EXPECT_EQ(AcrescentaDescricao(QString(38, QLatin1Char('A')), QStringLiteral("NIKE")), QString(38, QLatin1Char('A')) + " N");
  // MargemDosPrecos gives (sale − cost) / cost × 100 to two decimals: 33,33 for 3 and 4, and no
  // value for a cost of 0. PrecoDaMargem goes the other way: 10 at 50 % gives 15.
  EXPECT_EQ(MargemDosPrecos(100, 150), 50);
  EXPECT_EQ(MargemDosPrecos(3, 4), 33.33);
  EXPECT_FALSE(MargemDosPrecos(0, 150));
  EXPECT_EQ(PrecoDaMargem(10, 50), 15);
  // Prices go to the goods row as their exact cents, halves away from zero
  // on the figure the edit holds, never on its nearest double (2,675's is a
  // little below it).
  EXPECT_EQ(PrecoEmCentavos(StrToCurr("59,9")), Currency::FromRaw(599000));
  // 2,675 rounds half away from zero to 2,68, raw 26800 at four decimals, because the rounding
  // works on the decimal figure the edit holds. The negative rounds to −2,68.
  EXPECT_EQ(PrecoEmCentavos(StrToCurr("2,675")), Currency::FromRaw(26800));
  EXPECT_EQ(PrecoEmCentavos(StrToCurr("-2,675")), Currency::FromRaw(-26800));
  // An empty text means the fiscal rules hold: tax code F with a CEST, or tax code 17 with blanks
  // around it and a CEST of zeros.
  EXPECT_EQ(RegraFiscal("F", "12.345.67", "61091000"), "");
  EXPECT_EQ(RegraFiscal(" 17 ", "00.000.00", "61091000"), "");
}


// ---------------------------------------------------------------------------
// The whole receipt

class RecebimentoGrade : public Recebimento {
protected:
  // Slots are counted from 1, as the size labels are, while the grid's arrays count from 0.
  TJvValidateEdit* Qtde(int slot) { return entrada->Grade->EditQtde[slot - 1]; }
  TEdit* CodBar(int slot) { return entrada->Grade->EditCodBar[slot - 1]; }
  QString Texto(const QString& componente) {
    auto* c = dynamic_cast<TControl*>(f->FindComponent(componente));
    return c ? c->Text() : QStringLiteral("<none>");
  }
  // The goods 501 found, its data confirmed, colour and branch through "OK".
  void AteAGrade(const QString& cor, const QString& filial) {
    Procura(QStringLiteral("1"), QStringLiteral("B100"));
    ClicaBotao(merc->BitBtnMercadOK);
    Redigita(entrada->ComboComple, cor);
    Redigita(entrada->EditFilDes, filial);
    ClicaBotao(entrada->BitBtnItemOK);
  }
  // The movements this user posted for one goods, joined to their items for colour and size, in
  // posting order.
  QList<QStringList> MovimentosDe(const QString& codmer) {
    return Linhas("select m.FILIAL, i.COMPLE, i.TAM, m.QTDE, m.TIPMOV, m.VALUNI, m.CODFOR, m.NFE_NR from MOVEST m "
                  "join ITENS i on i.CODITE = m.CODITE where i.CODMER = " + codmer + " and m.DIGITA = 'BIA' order by m.NRSEQ");
  }
};

// New goods received from the keyboard: the search fails, the goods are
// created, the grid takes two colours for two branches, and each posting
// leaves its movements, items, stock, average cost and last receipt.
TEST_F(RecebimentoGrade, NewGoodsReceivedFromTheKeyboardForTwoColoursAndTwoBranches) {
  // Average cost is on, so each posting adds a history row; supplier 7 exists for the invoice.
  l.Parametro("CALCULA CUSTO MEDIO", "SIM");
  l.Sql(QStringLiteral("insert into FORNEC (CODIGO, NOMFAN) values (7, 'CONFECCOES SUL')"));
  AbreRecebimento();
  // The invoice number, its branch and the supplier are typed first, and the movements of both
  // colours carry them.
  Redigita(nota->EditNfeNr, QStringLiteral("NF-123"));
  Redigita(nota->EditNfeFilial, QStringLiteral("2"));
  Redigita(nota->EditFornec, QStringLiteral("7"));
  Clica(pesq->EditMarca);
  Digita("2");
  PressKey(VK_RETURN);
  l.a.dialogos.Answer(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), IDYES);
  Digita("N-50");
  PressKey(VK_RETURN);
  Digita("CHINELO");
  // The empty texts are Enter presses past the names beside the group, size-table and collection
  // codes, then past the unit, tax code, CEST, NCM and label flag, which keep their defaults. Cost
  // 12,5 and margin 100 give the sale price 25.
  for (const char* campo : {"1", "", "2", "", "1", "", "", "", "", "", "", "12,5", "100", ""}) Digita(campo);
  ASSERT_TRUE(merc->BitBtnMercadOK->Focused());
  PressKey(VK_RETURN);
  const QString codmer = QString::number(merc->CodMer);
  ASSERT_GT(merc->CodMer, 0);

  // Colour AZUL to branch 2: P 2, M 1,5, G 3 with its GTIN.
  ASSERT_TRUE(entrada->ComboComple->Focused());
  Digita("AZUL");
  // The destination branch edit already holds 1; Digita replaces it with 2.
  Digita("2");  // the branch, replacing the current one
  PressKey(VK_RETURN);  // "OK"
  ASSERT_TRUE(entrada->PanelQtdes->Visible());
  EXPECT_EQ(QStringList({Texto("EditTam01"), Texto("EditTam02"), Texto("EditTam03")}), (QStringList{"P", "M", "G"}));
  EXPECT_FALSE(entrada->Grade->EditTam[3]->Visible()) << "the table has three sizes";
  ASSERT_TRUE(Qtde(1)->Focused());
  // Each slot takes a quantity, a barcode and a GTIN in tab order: P 2, M 1,5, and G 3 with its
  // barcode left blank. The next typed figure goes into G's GTIN, and the total shows 2 + 1,5 + 3
  // = 6,5.
  for (const char* campo : {"2", "", "", "1,5", "", "", "3", ""}) Digita(campo);
  Digita("7891234560005");
  EXPECT_EQ(entrada->Grade->EditQtdeTotal->Text(), "6,5");
  ASSERT_TRUE(entrada->Grade->BitBtnConfirmaMovimento->Focused());
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  PressKey(VK_RETURN);
  // Each movement goes to branch 2 as receipt type 11, with the cost 12,5 as unit value, the
  // supplier and the invoice number.
  EXPECT_EQ(MovimentosDe(codmer), (QList<QStringList>{{"2", "AZUL", "P", "2", "11", "12.5", "7", "NF-123"},
                                                      {"2", "AZUL", "M", "1.5", "11", "12.5", "7", "NF-123"},
                                                      {"2", "AZUL", "G", "3", "11", "12.5", "7", "NF-123"}}));
  // After a posting the focus returns to the colour, with the grid hidden, and the colour list now
  // holds the new colour.
  EXPECT_TRUE(entrada->ComboComple->Focused()) << "by default the next colour follows";
  EXPECT_FALSE(entrada->PanelQtdes->Visible());
  EXPECT_EQ(entrada->ComboComple->Items()->lines(), QStringList{"AZUL"});

  // Colour PRETO to branch 1: M 4.
  Redigita(entrada->ComboComple, QStringLiteral("PRETO"));
  PressKey(VK_RETURN);
  Digita("1");
  PressKey(VK_RETURN);
  // Enter past P's quantity, barcode and GTIN leaves them blank; M takes 4.
  for (const char* campo : {"", "", "", "4"}) Digita(campo);
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(MovimentosDe(codmer).size(), 4);
  EXPECT_EQ(MovimentosDe(codmer).last(), (QStringList{"1", "PRETO", "M", "4", "11", "12.5", "7", "NF-123"}));

  // Every item created with a barcode of its own, the GTIN where typed.
  const auto itens = Linhas("select COMPLE, TAM, CODBAR, GTIN, CODITE from ITENS where CODMER = " + codmer +
                            " order by COMPLE, TAM");
  // Four items: AZUL P, M and G, and PRETO M. Each has a distinct barcode other than 0. In colour
  // and size order AZUL G comes first, and it carries the typed GTIN.
  ASSERT_EQ(itens.size(), 4);
  QSet<QString> barras;
  for (const QStringList& i : itens) barras << i[2];
  EXPECT_EQ(barras.size(), 4);
  EXPECT_FALSE(barras.contains("0"));
  EXPECT_EQ(itens[0].mid(0, 2), (QStringList{"AZUL", "G"}));
  EXPECT_EQ(itens[0][3], "7891234560005");
  // Stock by item and branch: AZUL G 3 and AZUL M 1,5 at branch 2, and PRETO M 4 at branch 1.
  EXPECT_EQ(Estoque(itens[0][4].toInt(), 2), "3");
  EXPECT_EQ(Estoque(itens[1][4].toInt(), 2), "1.5");
  EXPECT_EQ(Estoque(itens[3][4].toInt(), 1), "4");
  // Both postings are at 12,5, so the average cost stays 12,5. The receipt quantities add up to
  // 6,5 + 4 = 10,5, and each posting writes one history row.
  EXPECT_EQ(Mercad("CUSMED, QTDREC, PRECUSREC, PREVENREC", "CODMER = " + codmer), "12.5|10.5|12.5|25");
  EXPECT_EQ(Valor("select count(*) from HISCUSMED where CODMER = " + codmer), "2");
  // The goods data shows the last receipt as quantity and unit, then the cost and the sale price
  // with two decimals.
  EXPECT_TRUE(merc->EditInfUltRec->Text().startsWith("10,5 PC em ")) << merc->EditInfUltRec->Text().toStdString();
  EXPECT_TRUE(merc->EditInfUltRec->Text().endsWith(": 12,50 / 25,00")) << merc->EditInfUltRec->Text().toStdString();

  // Closing offers the packing lists: branch 2 first, where goods went first.
  FormBib->ComandoVisualHtml = QStringLiteral("D");
  // Closing offers the packing lists. Yes writes one page, which the fixture records as opened. It
  // holds a list per branch in the order the branches first received goods: branch 2 before branch
  // 1.
  l.a.dialogos.Answer(QStringLiteral("Imprimir Romaneios?"), IDYES);
  f->Close();
  LiberaFormularios();
  ASSERT_EQ(l.Abertos().size(), 1u);
  QFile pagina(l.Abertos()[0]);
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(pagina.readAll());
  const auto loja2 = html.indexOf("Romaneio de Mercadorias para a Loja 2");
  const auto loja1 = html.indexOf("Romaneio de Mercadorias para a Loja 1");
  EXPECT_GE(loja2, 0);
  EXPECT_GT(loja1, loja2);
}

// Existing goods whose cost changed: the cost history, the average cost
// over the stock on hand, and the existing item's barcode kept.
TEST_F(RecebimentoGrade, ExistingGoodsWithACostChange) {
  // Goods 501 starts at an average cost of 10, with 5 pieces of P on hand at branch 1; the cost
  // typed here is 12.
  l.Parametro("HISTORICO DE PRECOS DE CUSTO", "SIM");
  l.Parametro("CALCULA CUSTO MEDIO", "SIM");
  l.Sql(QStringLiteral("update MERCAD set CUSMED = 10 where CODMER = 501"));
  AbreRecebimento();
  Procura(QStringLiteral("1"), QStringLiteral("B100"));
  Redigita(merc->EditPreCus, QStringLiteral("12"));
  ClicaBotao(merc->BitBtnMercadOK);
  // The cost change is recorded when the goods data is confirmed, before any receipt.
  EXPECT_EQ(Linhas("select CODMER, PRECUS from HISPRECUS"), (QList<QStringList>{{"501", "12"}}));
  Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
  ClicaBotao(entrada->BitBtnItemOK);
  // P's item exists, so its barcode is shown read-only and its stock of 5 is shown beside it.
  EXPECT_EQ(CodBar(1)->Text(), "1001");
  EXPECT_TRUE(CodBar(1)->ReadOnly()) << "the item exists";
  EXPECT_EQ(entrada->Grade->EditSaldo[0]->Text(), "5");
  Redigita(Qtde(1), QStringLiteral("5"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  // Receiving 5 more brings P to 10. The new average cost is (5 × 10 + 5 × 12) / 10 = 11, recorded
  // together with the entry and the old figures. The movement's unit value is the cost 12.
  EXPECT_EQ(Estoque(601), "10");
  EXPECT_EQ(Linhas("select PRECUSENT, QTDENT, CUSMEDANT, QTDANT, NOVCUSMED, NOVQTD from HISCUSMED where CODMER = 501"),
            (QList<QStringList>{{"12", "5", "10", "5", "11", "10"}}));
  EXPECT_EQ(Valor("select VALUNI from MOVEST where CODITE = 601 and DIGITA = 'BIA'"), "12");
  // The form closed at teardown offers the packing lists; the answer No prints none.
  l.a.dialogos.Answer(QStringLiteral("Imprimir Romaneios?"), IDNO);
}

// Each refusal of the colour step and of the posting, with its message;
// nothing is posted.
TEST_F(RecebimentoGrade, RefusalsOfTheGridAndOfThePosting) {
  // Both the invoice number and the invoice date are required here.
  l.Parametro("NR DA NF RECEBIMENTO OBRIG.", "SIM");
  l.Parametro("DATA DA NF RECEBIMENTO OBRIG.", "SIM");
  AbreRecebimento();
  // Branch 0 is refused at the colour step: the grid stays hidden and the focus goes back to the
  // colour. A colour starting with a space is refused the same way.
  l.a.dialogos.Answer(QStringLiteral("Filial Inválida!"), IDOK);
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("0"));
  EXPECT_FALSE(entrada->PanelQtdes->Visible());
  EXPECT_TRUE(entrada->ComboComple->Focused());
  Redigita(entrada->ComboComple, QStringLiteral(" AZUL"));
  Redigita(entrada->EditFilDes, QStringLiteral("1"));
  l.a.dialogos.Answer(QStringLiteral("O Complemento/cor não pode começar por espaço"), IDOK);
  ClicaBotao(entrada->BitBtnItemOK);
  EXPECT_FALSE(entrada->PanelQtdes->Visible());

  Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
  ClicaBotao(entrada->BitBtnItemOK);
  ASSERT_TRUE(entrada->PanelQtdes->Visible());
  TBitBtn* confirma = entrada->Grade->BitBtnConfirmaMovimento;
  // Each missing invoice field is refused at posting, in the order number, date, branch. The focus
  // moves to that field, so the next Redigita types into it.
  l.a.dialogos.Answer(QStringLiteral("Nr da Nf é Obrigatório!"), IDOK);
  ClicaBotao(confirma);
  EXPECT_TRUE(nota->EditNfeNr->Focused());
  Redigita(QStringLiteral("55"));
  l.a.dialogos.Answer(QStringLiteral("Data da Nf é Obrigatória!"), IDOK);
  ClicaBotao(confirma);
  EXPECT_TRUE(nota->EditNfeData->Focused());
  // The date edit is masked, so the six digits fill it as day, month and two-digit year.
  Redigita(QStringLiteral("010324"));
  // The invoice's branch: none, or 0, is asked for.
  for (const char* filial : {"", "0"}) {
    Redigita(nota->EditNfeFilial, QString::fromLatin1(filial));
    l.a.dialogos.Answer(QStringLiteral("Filial da NF é Obrigatória!"), IDOK);
    ClicaBotao(confirma);
    EXPECT_TRUE(nota->EditNfeFilial->Focused()) << filial;
  }
  Redigita(QStringLiteral("2"));
  // The focus left the grid for the invoice fields; the colour step's OK brings the grid back.
  ClicaBotao(entrada->BitBtnItemOK);
  // With every quantity empty the posting is refused, with the focus on slot 1; no step wrote a
  // movement.
  l.a.dialogos.Answer(QStringLiteral("Falta informar quantidade(s)!"), IDOK);
  ClicaBotao(confirma);
  EXPECT_TRUE(Qtde(1)->Focused());
  EXPECT_TRUE(Movimentos().isEmpty());
}

// A posting that fails leaves nothing, keeps the quantities, and still
// moves the focus by the company's rule ('Z' clears the goods fields but
// keeps the invoice).
TEST_F(RecebimentoGrade, AFailedPostingLeavesNothingAndTheFocusRuleStillApplies) {
  // A trigger refuses movements of item 602, size M, so the P movement written first in the same
  // posting must be undone with it. Focus rule 'Z' still applies after the failed posting.
  l.Parametro("CALCULA CUSTO MEDIO", "SIM");
  FormBib->Cpodigaposentgrade = QStringLiteral("Z");
  auto conn = l.a.Banco().Connect();
  ExecutaDdl(conn.get(), QStringLiteral("create exception TESTE_FALHA 'movimento recusado'"));
  ExecutaDdl(conn.get(), QStringLiteral("create trigger MOVEST_FALHA for MOVEST before insert position 9 as begin "
                                          "if (new.CODITE = 602) then exception TESTE_FALHA; end"));
  AbreRecebimento();
  Redigita(nota->EditNfeNr, QStringLiteral("77"));
  Redigita(nota->EditNfeFilial, QStringLiteral("1"));
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("1"));
  Redigita(Qtde(1), QStringLiteral("1"));
  Redigita(Qtde(2), QStringLiteral("2"));
  // The one box is the database error, carrying the trigger's message.
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(l.a.dialogos.Boxes()[0].text.contains("movimento recusado"));
  // Nothing of the posting remains: no movement, no average cost or receipt quantity on the goods,
  // and no history row.
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_EQ(Mercad("CUSMED, QTDREC", "CODMER = 501"), "<null>|<null>");
  EXPECT_EQ(Valor("select count(*) from HISCUSMED"), "0");
  EXPECT_EQ(Qtde(2)->Text(), "2") << "the quantities stay";
  // Rule 'Z' sends the focus to the brand and empties the brand, reference and description. The
  // unit, CEST and label flag return to their defaults, and the invoice number stays.
  EXPECT_TRUE(pesq->EditMarca->Focused());
  EXPECT_EQ(QStringList({pesq->EditMarca->Text(), pesq->EditRefer->Text(), merc->EditDescri->Text(),
                         merc->EditUnid->Text(), merc->EditCest->Text(), merc->EditUsaEti->Text(),
                         nota->EditNfeNr->Text()}),
            (QStringList{"", "", "", "PC", "00.000.00", "S", "77"}));
  // Tag 1 on the confirm button marks a posting under way, and a click then does nothing. So the
  // tag must be back at 0, with the wait cursor gone, before another try.
  EXPECT_EQ(entrada->Grade->BitBtnConfirmaMovimento->Tag, 0);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // No posting succeeded, so there is no packing list and closing asks nothing.
  EXPECT_TRUE(entrada->Romaneios.Vazio()) << "closing asks nothing";
}

// The hand-over buttons take the values the NF-e viewer leaves in the
// session; an empty one answers with its message and changes nothing.
TEST_F(RecebimentoGrade, HandOverButtonsFillTheFieldsFromTheSession) {
  // This button opens the NF-e viewer, which is freed at once here. With the session empty,
  // importing a reference answers with its message.
  AbreRecebimento();
  EXPECT_TRUE(nota->BitBtn5->Enabled()) << "the NF-e viewer opens from here";
  ClicaBotao(nota->BitBtn5);
  TForm* visualizador = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->ClassName() == QLatin1String("TFormVisualizaNFe")) visualizador = Screen->Forms(i);
  ASSERT_NE(visualizador, nullptr) << "the button opens the NF-e viewer";
  EXPECT_TRUE(visualizador->isVisible());
  delete visualizador;
  l.a.dialogos.Answer(QStringLiteral("Nenhuma Referência a importar!"), IDOK);
  ClicaBotao(pesq->BitBtnImportaRefer);

  // These are the session values the viewer would leave. The reference arrives in the edit without
  // its trailing "-1".
  FormBib->NfeRefer = QStringLiteral("REF-DO-FORNECEDOR-1");
  FormBib->NfeDescri = QStringLiteral("CAMISETA");
  FormBib->NfeUnid = QStringLiteral("UND");
  FormBib->NfeNcm = QStringLiteral("61091000");
  FormBib->NfePreCus = QStringLiteral("19,90");
  FormBib->NfeNrNf = QStringLiteral("4512");
  FormBib->NfeDataNf = QStringLiteral("28/02/2024");
  FormBib->NfeQtde = QStringLiteral("12,000");
  FormBib->NfeCodBar = QStringLiteral("7891234560005");
  ClicaBotao(pesq->BitBtnImportaRefer);
  EXPECT_EQ(pesq->EditRefer->Text(), "REF-DO-FORNECEDOR");
  // The session has no recipient CNPJ, so importing the number asks for the invoice branch and
  // focuses it. The number and the date still arrive, the date with a two-digit year.
  l.a.dialogos.Answer(QStringLiteral("A NF-e não traz o CNPJ do destinatário: informe a Filial da NF!"), IDOK);
  ClicaBotao(nota->BitBtnImportaNrNf);
  EXPECT_TRUE(nota->EditNfeFilial->Focused());
  ClicaBotao(nota->BitBtnImportaDataNf);
  EXPECT_EQ(nota->EditNfeNr->Text(), "4512");
  EXPECT_EQ(nota->EditNfeData->Text(), "28/02/24");

  // The brand is that of the goods already holding the line's GTIN; a GTIN
  // no goods hold, or none, leaves the brand as typed.
  Redigita(pesq->EditMarca, QStringLiteral("1"));
  // The brand import looks for goods holding the session GTIN. No goods hold 7891234560005, and a
  // text that is not a GTIN gives its own message; both leave the typed brand 1. 7890000000019
  // belongs to goods 502, so it gives brand 2.
  l.a.dialogos.Answer(QStringLiteral("Nenhuma mercadoria com o GTIN 7891234560005: a Marca não foi importada!"), IDOK);
  ClicaBotao(pesq->BitBtnImportaMarca);
  EXPECT_EQ(pesq->EditMarca->Text(), "1");
  FormBib->NfeCodBar = QStringLiteral("SEM GTIN");
  l.a.dialogos.Answer(QStringLiteral("Nenhum GTIN para achar a Marca!"), IDOK);
  ClicaBotao(pesq->BitBtnImportaMarca);
  EXPECT_EQ(pesq->EditMarca->Text(), "1");
  FormBib->NfeCodBar = QStringLiteral("7890000000019");
  ClicaBotao(pesq->BitBtnImportaMarca);
  EXPECT_EQ(pesq->EditMarca->Text(), "2");
  FormBib->NfeCodBar = QStringLiteral("7891234560005");

  // AteAGrade confirms the goods data unchanged and opens the grid; the goods data's import
  // buttons still work there.
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("1"));
  // The goods' fields show once the item is chosen.
  l.a.dialogos.Answer(QStringLiteral("Nenhum código CEST a importar!"), IDOK);
  // With no CEST in the session the import reports it and leaves the default; "1234567" then
  // arrives through the mask as 12.345.67.
  ClicaBotao(merc->BitBtnImportaCest);
  EXPECT_EQ(merc->EditCest->Text(), "00.000.00");
  FormBib->NfeCest = QStringLiteral("1234567");
  for (TBitBtn* b : {merc->BitBtnImportaDescri, merc->BitBtnImportaUnid, merc->BitBtnImportaCest,
                     merc->BitBtnImportaNcm, merc->BitBtnImportaPreCus})
    ClicaBotao(b);
  EXPECT_EQ(QStringList({merc->EditDescri->Text(), merc->EditUnid->Text(), merc->EditCest->Text(),
                         merc->EditCodNcm->Text()}),
            (QStringList{"CAMISETA", "UND", "12.345.67", "61091000"}));
  EXPECT_EQ(merc->EditPreCus->Value(), 19.9);
  // Confirming the imported goods data closes the grid, so the colour is given again to reopen it.
  ClicaBotao(merc->BitBtnMercadOK);
  Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
  ClicaBotao(entrada->BitBtnItemOK);  // the grid again, after the goods data
  ASSERT_TRUE(entrada->PanelQtdes->Visible());
  // The quantity import of slot 3 (index 2) takes the session's 12,000, shown as 12, and the total
  // follows.
  ClicaBotao(entrada->Grade->BitBtnImportaQtde[2]);
  EXPECT_EQ(Qtde(3)->Text(), "12");
  EXPECT_EQ(entrada->Grade->EditQtdeTotal->Value(), 12);
  // The barcode import writes into slot 1's read-only barcode and its GTIN. With a session value
  // that is not a GTIN, the GTIN import reports it and leaves slot 2 empty.
  ClicaBotao(entrada->Grade->BitBtnImportaCodBar[0]);
  EXPECT_EQ(CodBar(1)->Text(), "7891234560005") << "written although the existing item's barcode is read-only";
  EXPECT_EQ(entrada->Grade->EditGtin[0]->Text(), "7891234560005");
  FormBib->NfeCodBar = QStringLiteral("SEM GTIN");
  l.a.dialogos.Answer(QStringLiteral("Nenhum GTIN a importar!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnImportaGtin[1]);
  EXPECT_EQ(entrada->Grade->EditGtin[1]->Text(), "");
}

// The NF-e loaded in the viewer the form opens: the number's button also
// gives the invoice's branch, the one whose CNPJ the NF-e is addressed to,
// and the receipt carries it. An NF-e addressed to no branch asks for the
// branch, and no receipt of it is posted until one is typed.
TEST_F(RecebimentoGrade, TheHandedOverInvoiceCarriesTheBranchItIsAddressedTo) {
  // Branch 2 carries the CNPJ the demo NF-e is addressed to. The viewer's import button loads that
  // file, chosen through the scripted file dialog, and then the viewer is closed and freed.
  l.Sql(QStringLiteral("update FILIAIS set CNPJ = '12.345.678/0001-90' where CODIGO = 2"));
  AbreRecebimento();
  ClicaBotao(nota->BitBtn5);
  TForm* visualizador = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->ClassName() == QLatin1String("TFormVisualizaNFe")) visualizador = Screen->Forms(i);
  ASSERT_NE(visualizador, nullptr);
  l.a.dialogos.ChooseFileName(TestDatabase::SourceDir() + QStringLiteral("/db/demo/nfe/aurora_4512.xml"));
  ClicaBotao(dynamic_cast<TBitBtn*>(visualizador->FindComponent(QStringLiteral("BitBtnImporta"))));
  visualizador->Close();
  LiberaFormularios();
  ShowAndActivate(f);

  // Importing the number replaces the typed branch 7 with 2, the branch the NF-e is addressed to.
  Redigita(nota->EditNfeFilial, QStringLiteral("7"));  // typed for another invoice
  ClicaBotao(nota->BitBtnImportaNrNf);
  ClicaBotao(nota->BitBtnImportaDataNf);
  EXPECT_EQ(QStringList({nota->EditNfeNr->Text(), nota->EditNfeFilial->Text(), nota->EditNfeData->Text()}),
            (QStringList{"4512", "2", "12/03/24"}));
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("1"));
  Redigita(Qtde(1), QStringLiteral("2"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  // The movement goes to destination branch 1, but it carries the invoice's branch 2 with its
  // number and date.
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  const auto notas = [this] {
    return Linhas("select FILIAL, QTDE, NFE_NR, NFE_FILIAL, NFE_DATA from MOVEST where DIGITA = 'BIA' order by NRSEQ");
  };
  EXPECT_EQ(notas(), (QList<QStringList>{{"1", "2", "4512", "2", "2024-03-12"}}));

  // No branch has the CNPJ any more: the number's button asks for the branch.
  l.Sql(QStringLiteral("update FILIAIS set CNPJ = null where CODIGO = 2"));
  // Once no branch has the CNPJ, importing the number names the CNPJ in its message, empties the
  // branch and focuses it. The next posting is refused for the missing branch until 1 is typed,
  // and then it carries branch 1.
  l.a.dialogos.Answer(
      QStringLiteral("Nenhuma filial tem o CNPJ 12.345.678/0001-90, a que a NF-e é destinada: informe a Filial da NF!"), IDOK);
  ClicaBotao(nota->BitBtnImportaNrNf);
  EXPECT_EQ(nota->EditNfeFilial->Text(), "");
  EXPECT_TRUE(nota->EditNfeFilial->Focused());
  // The focus left the grid; the colour step's OK reopens it.
  Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
  ClicaBotao(entrada->BitBtnItemOK);
  Redigita(Qtde(2), QStringLiteral("1"));
  l.a.dialogos.Answer(QStringLiteral("Filial da NF é Obrigatória!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_TRUE(nota->EditNfeFilial->Focused());
  EXPECT_EQ(notas().size(), 1) << "nothing posted with branch 0";
  Redigita(QStringLiteral("1"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(notas().value(1), (QStringList{"1", "1", "4512", "1", "2024-03-12"}));
  l.a.dialogos.Answer(QStringLiteral("Imprimir Romaneios?"), IDNO);
}

// The grid takes nothing below 0: a minus is not typed, a negative that
// arrives otherwise (pasted, handed over) is refused naming its size with
// nothing posted beside it, and a grid of zeros is no receipt: no movement,
// no average-cost history, no "OK".
TEST_F(RecebimentoGrade, NothingBelowZeroAndNoReceiptOfNothing) {
  // Average cost is on, so a receipt of nothing would show up as a history row.
  l.Parametro("CALCULA CUSTO MEDIO", "SIM");
  AbreRecebimento();
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("1"));
  Clica(Qtde(1));
  // The quantity edit takes digits and the decimal comma only, so typing "-3" leaves 3.
  TypeText("-3");
  EXPECT_EQ(Qtde(1)->Text(), "3") << "digits and the decimal comma only";

  // A paste does get "-3" into the edit. The posting refuses it naming size P, puts the focus on
  // it and keeps slot 2's 2 for the correction.
  QGuiApplication::clipboard()->setText(QStringLiteral("-3"));
  Redigita(Qtde(1), QString());
  PressKey('V', {ssCtrl});
  ASSERT_EQ(Qtde(1)->Text(), "-3") << "pasted";
  Redigita(Qtde(2), "2");
  l.a.dialogos.Answer(QStringLiteral("Quantidade Inválida no tamanho P: -3"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_TRUE(Qtde(1)->Focused()) << NomeDoFoco().toStdString();
  EXPECT_EQ(Qtde(2)->Text(), "2") << "the other sizes stay for the correction";

  // Zeros alone are no receipt. The posting is refused with the missing-quantity message, writes
  // no movement or history, and leaves P's stock at 5.
  Redigita(Qtde(1), "0");
  Redigita(Qtde(2), "0");
  l.a.dialogos.Answer(QStringLiteral("Falta informar quantidade(s)!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_EQ(Valor("select count(*) from HISCUSMED"), "0");
  EXPECT_EQ(Estoque(601), "5");

  // The NF-e hand-over of a negative quantity (a bad file) is refused too.
  FormBib->NfeQtde = QStringLiteral("-3,000");
  // A negative quantity handed over from the NF-e session is refused too, and slot 1 stays empty.
  l.a.dialogos.Answer(QStringLiteral("Quantidade Inválida na NF-e: -3,000"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnImportaQtde[0]);
  EXPECT_EQ(Qtde(1)->Text(), "");
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains("NF-e"));
}

// A price is never negative: a cost or sale price typed or pasted below
// zero is refused by "Confirmar Dados" with the focus on it, the goods row
// keeps its prices and no receipt can follow; "OK" only once it is mended.
TEST_F(RecebimentoGrade, ANegativePriceTypedOrPastedIsRefused) {
  AbreRecebimento();
  Procura(QStringLiteral("1"), QStringLiteral("B100"));
  // The goods row's prices are read before the cases, so each refusal can be shown to leave them
  // as they were.
  const QString precos = Mercad("PRECUS, PREVEN", "CODMER = 501");
  const struct {
    TJvCalcEdit* edit;
    bool colado;
    const char* mensagem;
  } casos[] = {{merc->EditPreCus, false, "O preço de custo não pode ser negativo!"},
               {merc->EditPreCus, true, "O preço de custo não pode ser negativo!"},
               {merc->EditPreVen, false, "O preço de venda não pode ser negativo!"},
               {merc->EditPreVen, true, "O preço de venda não pode ser negativo!"}};
  // Each case types or pastes -1,5 into the cost or the sale price and confirms. The refusal names
  // the price, focuses its edit, keeps the colour step hidden and leaves the row unchanged. The
  // edit is then mended to 12, so the next case starts from a valid price.
  for (const auto& c : casos) {
    if (c.colado)
      Cola(c.edit, QStringLiteral("-1,5"));
    else
      Redigita(c.edit, QStringLiteral("-1,5"));
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    ClicaBotao(merc->BitBtnMercadOK);
    EXPECT_TRUE(c.edit->Focused()) << c.mensagem << " " << NomeDoFoco().toStdString();
    EXPECT_FALSE(entrada->PanelCompFil->Visible()) << c.mensagem;
    EXPECT_EQ(Mercad("PRECUS, PREVEN", "CODMER = 501"), precos) << c.mensagem;
    Redigita(c.edit, QStringLiteral("12"));
  }
  // With both prices at 12 the data confirms. The movement shows the cost 12 as unit value,
  // supplier 0 and no invoice number, since none was typed.
  ClicaBotao(merc->BitBtnMercadOK);
  Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
  Redigita(entrada->EditFilDes, QStringLiteral("1"));
  ClicaBotao(entrada->BitBtnItemOK);
  Redigita(Qtde(1), QStringLiteral("2"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(MovimentosDe("501"), (QList<QStringList>{{"1", "AZUL", "P", "2", "11", "12", "0", ""}}));
  l.a.dialogos.Answer(QStringLiteral("Imprimir Romaneios?"), IDNO);
}

// A size's quantity past what the stock keeps is refused naming it, never
// wrapped; the largest that fits is refused when the stock after it, or the
// pieces the average-cost history would record, pass the limit. Each leaves
// no movement, no history row and the stock as it was, read by another
// station.
TEST_F(RecebimentoGrade, QuantidadeAcimaDoLimiteNadaLanca) {
  l.Parametro("CALCULA CUSTO MEDIO", "SIM");
  // Goods 501 has 5 of P at branch 1 and no M. Quantities of sixteen and twenty digits are refused
  // as they are read, naming the size and the typed text.
  const QString limite = "99.999.999.999,999";
  const struct {
    int slot;  // 1 is P (5 pieces at branch 1), 2 is M (none)
    const char* digitado;
    QString recusa;
  } casos[] = {
      {1, "1234567890123456", "Quantidade acima do limite de " + limite + "!\nTamanho P: 1234567890123456"},
      {1, "12345678901234567890", "Quantidade acima do limite de " + limite + "!\nTamanho P: 12345678901234567890"},
      {1, "99999999999,999", "O estoque da filial 1 ficaria em 100.000.000.004,999, acima do limite de " + limite + "!"},
      {2, "99999999999,999",
       "O estoque da mercadoria, somadas as filiais, ficaria em 100.000.000.004,999, acima do limite de " + limite + "!"},
  };
  // A second station reads the tables, so it sees only what was committed.
  SegundaEstacao outra(l.a.Banco());
  AbreRecebimento();
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("1"));
  for (const auto& c : casos) {
    // A failed posting moves on to the next colour and hides the grid, so the colour step is
    // passed again.
    if (!entrada->PanelQtdes->Visible()) {  // a failed posting leads on to the next colour
      Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
      ClicaBotao(entrada->BitBtnItemOK);
    }
    ASSERT_TRUE(entrada->PanelQtdes->Visible());
    // Both slots are cleared first, so only the case's quantity is posted.
    for (int slot : {1, 2}) Redigita(Qtde(slot), QString());
    Redigita(Qtde(c.slot), QString::fromLatin1(c.digitado));
    if (c.recusa.startsWith("O estoque")) l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDYES);
    l.a.dialogos.Answer(c.recusa, IDOK);
    ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
    EXPECT_EQ(l.a.dialogos.Boxes().back().text, c.recusa) << c.digitado;
    // After each case there is no movement by this user and no history row, and P's stock at
    // branch 1 is still 5, with no stock row for M.
    EXPECT_EQ(outra.Linhas("select count(*) from MOVEST where DIGITA = 'BIA'"), QList<QStringList>{{"0"}}) << c.digitado;
    EXPECT_EQ(outra.Linhas("select count(*) from HISCUSMED"), QList<QStringList>{{"0"}}) << c.digitado;
    EXPECT_EQ(outra.Linhas("select CODITE, LOJA, ESTATU from QTEST where CODITE in (601, 602)"),
              (QList<QStringList>{{"601", "1", "5"}}))
        << c.digitado;
  }
}

// "Outras Entradas" posts its movements as such, not as receipts; an earlier
// receipt of the same item by the same user keeps its type.
TEST_F(RecebimentoGrade, OtherEntriesPostTheirOwnMovementType) {
  // An earlier receipt of one P, type 11, by the same user already stands, and its effect on the
  // stock shows in the final figure.
  l.Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (601, 1, 1, 11, '3-5-2024', 'BIA')"));
  AbreRecebimento();
  EscolheNaLista(pesq->ComboTipMov, QStringLiteral("Outras Entradas"));
  AteAGrade(QStringLiteral("AZUL"), QStringLiteral("1"));
  Redigita(Qtde(1), QStringLiteral("2"));
  Redigita(Qtde(2), QStringLiteral("1"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  // The earlier movement keeps type 11, while the new ones, 2 of P and 1 of M, are posted as type
  // 19.
  EXPECT_EQ(Movimentos(), (QStringList{"1|601|1|11", "1|601|2|19", "1|602|1|19"}));
  // P's stock: 5 + 1 + 2 = 8.
  EXPECT_EQ(Estoque(601), "8");
  l.a.dialogos.Answer(QStringLiteral("Imprimir Romaneios?"), IDNO);
}

}  // namespace
