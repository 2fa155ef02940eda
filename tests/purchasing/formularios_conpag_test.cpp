// The payables register as a user drives it: the checks and stamps of a
// document, the supplier filter, a company group's lock, marks kept per
// window, the batch settle and delete from the buttons (at the whole value),
// a settlement made elsewhere while a document is edited here, the report
// page, and the expense groups register.
#include "Interacao.h"
#include "SegundaEstacao.h"
#include "fixture_compras.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/UnitConpag.h"
#include "purchasing/UnitGrDes.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>

using namespace compras;

namespace {

// Gives a widget's object name as std::string so it can be streamed into gtest failure messages.
std::string Nome(const QWidget* w) { return w->objectName().toStdString(); }

// Adds helpers that open the payables form and reach a document in its list by NRSEQ, through the
// dataset and the grid row that shows it.
class FormConpag : public FormulariosCompras {
protected:
  TFormConpag* AbreConpag() {
    // Abre comes from FormulariosCompras and opens the form as the user would.
    auto* f = Abre<TFormConpag>();
    return f;
  }
  // The NRSEQ of the listed documents, top first.
  static QList<int> Lista(TFormConpag* f) {
    // The loop walks the dataset from First to Eof, so the order of the list is the order of the
    // grid.
    QList<int> l;
    for (f->IBDataSet1->First(); !f->IBDataSet1->Eof(); f->IBDataSet1->Next())
      l << f->IBDataSet1->FieldByName("NRSEQ")->AsInteger();
    // The walk leaves the dataset at Eof; returning to the first record leaves a real current
    // record for the next step.
    f->IBDataSet1->First();
    return l;
  }
  // Moves the dataset cursor to the document and returns the grid row now current; if Locate
  // fails, the NRSEQ is reported and the row of whatever record is current comes back.
  static int Linha(TFormConpag* f, int nrseq) {
    EXPECT_TRUE(f->IBDataSet1->Locate("NRSEQ", nrseq)) << nrseq;
    return f->DBGrid1->CurrentLine();
  }
  // A click on column 0 toggles the document's mark, so a second call on the same document unmarks
  // it.
  void Marca(TFormConpag* f, int nrseq) { ClicaLinhaGrade(f->DBGrid1, Linha(f, nrseq), 0); }
};

TEST_F(FormConpag, NovoDocumentoChecadoECarimbado) {
  // Branch 1 gets company 4 so that the EMPRESA default on insert can be told apart from any fixed
  // value.
  l.Sql("update filiais set empresa = 4 where codigo = 1");
  auto* f = AbreConpag();
  EXPECT_EQ(f->DBGrid1->RowCountShown(), 0) << "nothing listed before the first search";
  // The insert happens on a window that has never searched, so no supplier filter is there to fill
  // CODFOR.
  ClicaNavegador(f->DBNavigator1, nbInsert);
  ASSERT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  EXPECT_EQ(f->IBDataSet1->FieldByName("CLASSE")->AsInteger(), 1);
  EXPECT_EQ(f->IBDataSet1->FieldByName("DDA")->AsString(), "N");
  EXPECT_EQ(f->IBDataSet1->FieldByName("EMPRESA")->AsInteger(), 4) << "the company of the station's branch";
  EXPECT_TRUE(f->IBDataSet1->FieldByName("CODFOR")->IsNull()) << "no supplier filter, no supplier";

  // dialogos.Answer queues the message the next step must show and the button that answers it.
  // Here the post is refused and the record stays in insert.
  dialogos.Answer("Falta informar o fornecedor!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  Redigita(f->DBEditCodFor, "2");
  // A document number of blanks counts as missing, as the second refusal shows.
  Redigita(f->DBEditNrDoc, "   ");
  dialogos.Answer("Falta informar o nr do docto!", IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsInsert);
  Redigita(f->DBEditNrDoc, "b-3");
  Redigita(f->DBEditDatVen, "20/07/24");
  Redigita(f->DBEditValor, "75,50");
  // Typing the payment date fills VALPAG from VALOR, so the row reads 75,5 for both columns.
  Redigita(f->DBEditDatPag, "16/07/24");
  ClicaNavegador(f->DBNavigator1, nbPost);
  ASSERT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
  const int nrseq = f->IBDataSet1->FieldByName("NRSEQ")->AsInteger();
  // Confirmado joins the columns with '|'; the empty last column is the unset usualt of a new
  // record.
  EXPECT_EQ(Confirmado(QStringLiteral("select codfor, nrdoc, valor, datpag, valpag, usudig, datdig, usualt from conpag where nrseq = %1").arg(nrseq)),
            "2|B-3|75,5|16/07/24|75,5|TST|15/07/24|")
      << "upper case, the paid value filled from the value, stamped with the user and the system date";
  // Only the two refusals were shown, so the successful post raised no box.
  EXPECT_TRUE(dialogos.Boxes().size() == 2u);

  // Changing FormBib->Sigla makes the next post stamp another user, to tell the changer from the
  // creator.
  FormBib->Sigla = QStringLiteral("OUT");
  Redigita(f->DBEditValPag, "80");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Confirmado(QStringLiteral("select valpag, usudig, usualt, datalt from conpag where nrseq = %1").arg(nrseq)),
            "80|TST|OUT|15/07/24")
      << "a typed paid value stays; a change stamps the changer, never the creator";
}

// The paid value follows the payment date as it is typed, never the post: a
// document can be closed without payment, and a later change of an old paid
// document leaves its paid value alone. Cases run in order on one window.
TEST_F(FormConpag, ValorPagoSegueADataDigitadaNaoOPost) {
  auto* f = AbreConpag();
  // Situation index 2 lists the paid documents as well, which the cases dDomingo and dSegunda
  // need.
  EscolheNaLista(f->ComboPesqSituac, 2);
  ClicaBotao(f->BitBtnPesquisa);
  // Each case names the document to open, the typing done on it, and the datpag|valpag expected
  // after the post.
  struct Caso {
    const char* nome;
    int documento;
    std::function<void()> digita;
    const char* gravado;  // datpag|valpag
  };
  const std::vector<Caso> casos = {
      {"a payment date on a document without paid value pays it in full", dAluguel,
       [&] { DigitaCodigo(f->DBEditDatPag, "15/07/24"); }, "15/07/24|100"},
      {"a paid value typed before the date stays", dSabado,
       [&] {
         DigitaCodigo(f->DBEditValPag, "20");
         DigitaCodigo(f->DBEditDatPag, "15/07/24");
       },
       "15/07/24|20"},
      {"closed without payment: 0 typed over the filled value", dFrete,
       [&] {
         DigitaCodigo(f->DBEditDatPag, "15/07/24");
         // The fill happens when the date is typed, before the post, so a 0 typed after it is what
         // gets written.
         EXPECT_EQ(f->IBDataSet1->FieldByName("VALPAG")->AsCurrency(), vFrete) << "filled as the date is typed";
         DigitaCodigo(f->DBEditValPag, "0");
       },
       "15/07/24|0"},
      {"an old document paid with 0, changed later, keeps 0", dFrete, [&] { DigitaCodigo(f->EditObs, "sem pagamento"); },
       "15/07/24|0"},
      {"a paid document changed later keeps its paid value", dDomingo, [&] { DigitaCodigo(f->EditObs, "conferido"); },
       "14/07/24|310"},
      {"clearing the date leaves the paid value", dSegunda,
       [&] {
         // The text is cleared, then Delete and Tab make the edit run its exit handling with an
         // empty date.
         Redigita(f->DBEditDatPag, "");
         PressKey(f->DBEditDatPag, VK_DELETE);
         PressKey(f->DBEditDatPag, VK_TAB);
       },
       "|140"},
  };
  // All the cases share one window and run in order. The fourth case relies on the 0 that the
  // third wrote on the same document.
  for (const Caso& c : casos) {
    // A click on column 1 makes the document current for editing without touching its mark, which
    // lives in column 0.
    ClicaLinhaGrade(f->DBGrid1, Linha(f, c.documento), 1);
    c.digita();
    ClicaNavegador(f->DBNavigator1, nbPost);
    ASSERT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse) << c.nome;
    EXPECT_EQ(Confirmado(QStringLiteral("select datpag, valpag from conpag where nrseq = %1").arg(c.documento)), c.gravado)
        << c.nome;
  }
  // dSegunda keeps its 140 in the table, but with its date cleared it is not in the paid total.
  EXPECT_EQ(f->EditTotalPagtos->Text(), "430,00") << "100 + 20 + 0 + 310: nothing raised by a post";
}

// "Selecionar Todos" marks what the filter finds when it is pressed, a
// document posted since the search (here by another window) included.
TEST_F(FormConpag, SelecionarTodosMarcaOQueOFiltroAchaAgora) {
  auto* a = AbreConpag();
  // Supplier 1 has two documents, so the first search lists dAluguel and dSabado.
  DigitaCodigo(a->EditPesqFornec, "1");
  ClicaBotao(a->BitBtnPesquisa);
  EXPECT_EQ(Lista(a), (QList<int>{dAluguel, dSabado}));

  // The second window inserts a document for the same supplier after the first window searched, so
  // the first window's list does not show it yet.
  auto* b = AbreConpag();
  ClicaNavegador(b->DBNavigator1, nbInsert);
  Redigita(b->DBEditCodFor, "1");
  Redigita(b->DBEditNrDoc, "A-3");
  Redigita(b->DBEditDatVen, "31/07/24");
  Redigita(b->DBEditValor, "40");
  ClicaNavegador(b->DBNavigator1, nbPost);
  ASSERT_EQ(b->IBDataSet1->State(), TDataSetState::dsBrowse);
  const int novo = b->IBDataSet1->FieldByName("NRSEQ")->AsInteger();

  ClicaBotao(a->BitBtnSelecTodos);
  EXPECT_EQ(a->Marcados(), (QSet<int>{dAluguel, dSabado, novo}));
  EXPECT_EQ(Lista(a), (QList<int>{dAluguel, dSabado, novo})) << "the list shows what was marked";
  EXPECT_EQ(a->LabelTotalSelec->Text(), "3 Doctos Selecionados:");
  // 300 for the two documents found first (the search total in the next test) plus the new one's
  // 40 gives 340.
  EXPECT_EQ(a->EditTotalSelec->Text(), "340,00");
}

TEST_F(FormConpag, FornecedorDoFiltroLevaTipo1ETotaisDaPesquisa) {
  auto* f = AbreConpag();
  DigitaCodigo(f->EditPesqFornec, "1");
  ClicaBotao(f->BitBtnPesquisa);
  EXPECT_EQ(Lista(f), (QList<int>{dAluguel, dSabado}));
  // All 300 of supplier 1's two documents is overdue and none of it is paid.
  EXPECT_EQ(f->EditTotalDoctos->Text(), "300,00");
  EXPECT_EQ(f->EditTotalEmAtraso->Text(), "300,00");
  EXPECT_EQ(f->EditTotalPagtos->Text(), "0,00");
  ClicaNavegador(f->DBNavigator1, nbInsert);
  // The insert takes the supplier from the search filter.
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODFOR")->AsInteger(), fAlfa);
  EXPECT_EQ(f->IBDataSet1->FieldByName("TIPO")->AsInteger(), 1);
  ClicaNavegador(f->DBNavigator1, nbCancel);

  // A branch list separated by ';' is refused with a box that quotes the text typed.
  dialogos.Answer(QStringLiteral("Filial inválido(a): 1;3."), IDOK);
  Redigita(f->EditPesqFilial, "1;3");
  ClicaBotao(f->BitBtnPesquisa);
  EXPECT_EQ(Lista(f), (QList<int>{dAluguel, dSabado})) << "a refused filter leaves the list as it was";
}

TEST_F(FormConpag, UsuarioDeUmaEmpresaSoVeESoGravaASua) {
  // A user tied to company 2 gets the company filter and the document's company field locked to
  // it.
  FormBib->Empresa = 2;
  auto* f = AbreConpag();
  EXPECT_FALSE(f->EditPesqEmp->Enabled());
  EXPECT_EQ(f->EditPesqEmp->Text(), "2");
  EXPECT_FALSE(f->DBEditEmpresa->Enabled());
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->EditPesqEmp->Text(), "2") << "clearing the filters keeps the company";
  ClicaBotao(f->BitBtnPesquisa);
  // Only company 2's documents are listed.
  EXPECT_EQ(Lista(f), (QList<int>{dFrete, dEstorno}));
  ClicaNavegador(f->DBNavigator1, nbInsert);
  EXPECT_EQ(f->IBDataSet1->FieldByName("EMPRESA")->AsInteger(), 2);
  ClicaNavegador(f->DBNavigator1, nbCancel);
}

TEST_F(FormConpag, MarcasDeCadaJanelaSaoSoDela) {
  auto* a = AbreConpag();
  // Both windows are open before either searches, and each keeps its own set of marks.
  auto* b = AbreConpag();
  ClicaBotao(a->BitBtnPesquisa);
  Marca(a, dAluguel);
  Marca(a, dSabado);
  Marca(a, dSabado);  // twice: unmarked again
  EXPECT_EQ(a->Marcados(), (QSet<int>{dAluguel}));
  EXPECT_EQ(a->LabelTotalSelec->Text(), "1 Doctos Selecionados:");
  EXPECT_EQ(a->EditTotalSelec->Text(), "100,00");
  // The grid shows the mark as a checked box in column 0 through Qt::CheckStateRole.
  EXPECT_EQ(a->DBGrid1->model()->data(a->DBGrid1->model()->index(Linha(a, dAluguel), 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  // Marks live only in the window: the table's selec column is never set to 'X'.
  EXPECT_EQ(Confirmado("select count(*) from conpag where selec = 'X'"), "0") << "marks never go to the table";

  ClicaBotao(b->BitBtnPesquisa);
  ClicaBotao(b->BitBtnSelecTodos);
  // The second window marks its whole list of four without changing the first window's set.
  EXPECT_EQ(b->LabelTotalSelec->Text(), "4 Doctos Selecionados:");
  ClicaBotao(a->BitBtnPesquisa);
  // Running the search again in the first window keeps its mark on dAluguel, which it lists again.
  EXPECT_EQ(a->Marcados(), (QSet<int>{dAluguel})) << "a search keeps the marks of what it lists again";

  // The three boxes come in order: two confirmations, then the count settled.
  dialogos.Answer("Baixar todos títulos em aberto selecionados?", IDYES)
      .Answer(QStringLiteral("Todos títulos selecionados e em aberto\nserão baixados com data de hoje\ne pelo valor "
                             "integral.\n\nConfirma baixa automática?"),
              IDYES)
      .Answer("1 Documentos Baixados", IDOK);
  ClicaBotao(a->BitBtnBaixarSelec);
  // 1001 is dAluguel. The four documents the second window marked are not settled by the first
  // window's button.
  EXPECT_EQ(Confirmado("select nrseq from conpag where datpag = '2024-07-15' and usualt = 'TST'"), "1001")
      << "only what this window marked";
  // The settled document drops out of the open list, and the first window's marks are emptied.
  EXPECT_EQ(Lista(a), (QList<int>{dSabado, dFrete, dEstorno})) << "the settled one leaves the open list";
  EXPECT_EQ(a->Marcados(), QSet<int>{});
  // "Selecionar Nenhum" clears the second window's marks, including its mark on the document that
  // is now settled.
  ClicaBotao(b->BitBtnSelecNenhum);
  EXPECT_EQ(b->LabelTotalSelec->Text(), "0 Doctos Selecionados:");
}

// The totals and selection panel sits under the list, above the document's
// fields, and is worked with the mouse and the keyboard: marks by a click,
// Tab to "Baixar Selecionados", Space to settle.
TEST_F(FormConpag, PainelDeTotaisSobOListaPorCliqueETab) {
  auto* f = AbreConpag();
  DigitaCodigo(f->EditPesqFornec, "1");
  ClicaBotao(f->BitBtnPesquisa);
  // topo gives a widget's top in the form's coordinates, so widgets inside different parents can
  // be compared.
  auto topo = [f](QWidget* w) { return w->mapTo(f, QPoint(0, 0)).y(); };
  const int fimDaLista = topo(f->DBGrid1) + f->DBGrid1->height();
  // Each panel widget must be visible and lie wholly between the bottom of the grid and the top of
  // ComboTipoDocto.
  for (QWidget* w : std::initializer_list<QWidget*>{f->EditTotalDoctos, f->BitBtnSelecTodos, f->BitBtnBaixarSelec,
                                                    f->BitBtnImprimir, f->CheckBox2}) {
    EXPECT_TRUE(w->isVisible()) << Nome(w);
    EXPECT_GE(topo(w), fimDaLista) << Nome(w) << " under the list";
    EXPECT_LT(topo(w) + w->height(), topo(f->ComboTipoDocto)) << Nome(w) << " above the document";
  }

  ::Clica(f->BitBtnSelecTodos);
  EXPECT_EQ(f->LabelTotalSelec->Text(), "2 Doctos Selecionados:");
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  ASSERT_EQ(NomeDoFoco(), "BitBtnBaixarSelec");
  dialogos.Answer("Baixar todos títulos em aberto selecionados?", IDYES)
      .Answer(QStringLiteral("Todos títulos selecionados e em aberto\nserão baixados com data de hoje\ne pelo valor "
                             "integral.\n\nConfirma baixa automática?"),
              IDYES)
      .Answer("2 Documentos Baixados", IDOK);
  // Space presses the focused button, which runs the settle with the queued answers.
  PressKey(VK_SPACE);
  // 1001 and 1002 are supplier 1's two documents, dAluguel and dSabado.
  EXPECT_EQ(Confirmado("select count(*) from conpag where nrseq in (1001, 1002) and datpag = '2024-07-15'"), "2");
}

// On the recommended 1000x700 screen the lists of the payables and supplier
// registers show several rows without the window scrolling, and the room a
// taller screen gives goes to the list, not to the fields.
TEST_F(FormConpag, ListasTemSeuLugarECrescemComAJanela) {
  // Heights of the window, its grid and its first field, taken at one screen size.
  struct Medida {
    int janela, lista, campo;
  };
  // mede sets the screen size, creates the form by class name, shows it, measures it and deletes
  // it. If the cast fails, the failed expectation is recorded and a zeroed Medida comes back.
  auto mede = [](const char* classe, QSize tela) {
    Screen->SetSizeForTests(tela);
    auto* f = dynamic_cast<TFormCadastro*>(CriaFormulario(QLatin1String(classe), Application));
    EXPECT_TRUE(f) << classe;
    if (!f) return Medida{};
    ShowAndActivate(f);
    // The pending events are run so the layout settles before anything is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->findChild<QScrollArea*>(), nullptr) << classe << ": the window's content fits the screen";
    // The grid's viewport must hold at least four rows of the default row height.
    EXPECT_GE(f->DBGrid1->viewport()->height(), 4 * f->DBGrid1->verticalHeader()->defaultSectionSize()) << classe;
    const Medida m{f->height(), f->DBGrid1->height(), f->PrimeiroCampo->height()};
    delete f;
    return m;
  };
  for (const char* classe : {"TFormConpag", "TFormFornec"}) {
    const Medida pequena = mede(classe, QSize(1000, 700)), grande = mede(classe, QSize(1366, 768));
    // Every extra pixel of window height between the two screens goes to the grid, and the first
    // field keeps its height.
    EXPECT_EQ(grande.lista - pequena.lista, grande.janela - pequena.janela) << classe;
    EXPECT_EQ(grande.campo, pequena.campo) << classe;
  }
}

// Two clerks on one bill: one settles it with "Baixar Selecionados" (in
// another window, or at another station), the other, whose window still lists
// it open, types a note and posts. The settlement stays and the bill is paid
// once; the note is not written, the clerk is told and sees the bill paid.
TEST_F(FormConpag, BaixaFeitaEmOutroLugarNaoSePerdeNaGravacaoDeUmaNota) {
  const QString baixa1 = QStringLiteral("Baixar todos títulos em aberto selecionados?");
  const QString baixa2 = QStringLiteral("Todos títulos selecionados e em aberto\nserão baixados com data de hoje\ne "
                                        "pelo valor integral.\n\nConfirma baixa automática?");
  // The same scene runs twice: once settled by another window, once by another station.
  for (const bool outraEstacao : {false, true}) {
    SCOPED_TRACE(outraEstacao ? "another station" : "another window");
    // Document 1001 is reset on each round so both rounds start open with the same note.
    l.Sql("update conpag set datpag = null, valpag = null, usualt = null, datalt = null, obs = 'ALUGUEL JULHO' "
          "where nrseq = 1001");
    auto* a = AbreConpag();
    ClicaBotao(a->BitBtnPesquisa);
    EXPECT_EQ(a->EditTotalEmAberto->Text(), "300,00");
    // A click on column 2 makes the bill current in window a, which reads it before the other side
    // settles it.
    ClicaLinhaGrade(a->DBGrid1, Linha(a, dAluguel), 2);
    Redigita(a->EditObs, QStringLiteral("pagar no banco"));

    if (outraEstacao) {
      // SegundaEstacao opens its own connection as CAIO and settles through BaixaSelecionados,
      // which returns the count settled.
      SegundaEstacao outra(l.a.Banco(), 2, QStringLiteral("CAIO"));
      EXPECT_EQ(BaixaSelecionados(outra.Banco(), {dAluguel}, Dia, outra.Usuario), 1);
    } else {
      auto* b = AbreConpag();
      ClicaBotao(b->BitBtnPesquisa);
      Marca(b, dAluguel);
      dialogos.Answer(baixa1, IDYES).Answer(baixa2, IDYES).Answer("1 Documentos Baixados", IDOK);
      ClicaBotao(b->BitBtnBaixarSelec);
      // The second window is deleted so only window a is open when it posts.
      delete b;
    }
    // The post finds the record changed since it was read. The box lists the typed note in upper
    // case so it can be typed again.
    dialogos.Answer(QStringLiteral("Outra estação alterou este registro depois que esta janela o leu. Nada do que foi "
                                   "digitado aqui foi gravado.\n\nA janela mostra agora o registro como ele está "
                                   "gravado.\n\nO que foi digitado, para digitar de novo se ainda for o caso:\n"
                                   "Observações: PAGAR NO BANCO"),
                    IDOK);
    ClicaNavegador(a->DBNavigator1, nbPost);
    // usualt is whoever settled the bill, and obs keeps the note from before.
    EXPECT_EQ(Confirmado("select datpag, valpag, usualt, obs from conpag where nrseq = 1001"),
              QStringLiteral("15/07/24|100|%1|ALUGUEL JULHO").arg(outraEstacao ? "CAIO" : "TST"))
        << "the settlement stays; nothing of the post was written";
    EXPECT_EQ(a->IBDataSet1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(a->IBDataSet1->FieldByName("NRSEQ")->AsInteger(), dAluguel);
    EXPECT_EQ(a->DBEditValPag->Text(), "100,00") << "the window shows the bill paid";
    EXPECT_EQ(a->EditObs->Text(), "ALUGUEL JULHO");
    // With the bill paid, the open total drops from 300 to 200.
    EXPECT_EQ(a->EditTotalEmAberto->Text(), "200,00") << "the bill can no longer be paid twice";

    // Typed again on the bill as it is now, the note is written beside the settlement.
    Redigita(a->EditObs, QStringLiteral("pago no banco"));
    ClicaNavegador(a->DBNavigator1, nbPost);
    EXPECT_EQ(Confirmado("select datpag, valpag, obs from conpag where nrseq = 1001"), "15/07/24|100|PAGO NO BANCO");
    delete a;
  }
}

// A settlement undone in the register keeps the partial value typed before;
// settling it again in a batch pays the whole value, as the question says.
TEST_F(FormConpag, BaixaEmLotePagaOValorIntegralDeUmaBaixaDesfeita) {
  auto* f = AbreConpag();
  EscolheNaLista(f->ComboPesqSituac, 2);
  ClicaBotao(f->BitBtnPesquisa);
  // dSegunda is document 1004, paid 140 of its 150.
  ClicaLinhaGrade(f->DBGrid1, Linha(f, dSegunda), 2);
  // Clearing the payment date undoes the settlement but leaves VALPAG at 140.
  Redigita(f->DBEditDatPag, QString());
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Confirmado("select datpag, valor, valpag from conpag where nrseq = 1004"), "|150|140");

  // Situation index 0 lists it again, now as an open document.
  EscolheNaLista(f->ComboPesqSituac, 0);
  ClicaBotao(f->BitBtnPesquisa);
  Marca(f, dSegunda);
  dialogos.Answer("Baixar todos títulos em aberto selecionados?", IDYES)
      .Answer(QStringLiteral("Todos títulos selecionados e em aberto\nserão baixados com data de hoje\ne pelo valor "
                             "integral.\n\nConfirma baixa automática?"),
              IDYES)
      .Answer("1 Documentos Baixados", IDOK);
  ClicaBotao(f->BitBtnBaixarSelec);
  // The batch writes the whole VALOR, 150, over the kept 140.
  EXPECT_EQ(Confirmado("select datpag, valpag from conpag where nrseq = 1004"), "15/07/24|150");
}

TEST_F(FormConpag, ExclusaoDeMarcadosPagosPerguntaDeNovo) {
  auto* f = AbreConpag();
  EscolheNaLista(f->ComboPesqSituac, 2);
  ClicaBotao(f->BitBtnPesquisa);
  // With nothing marked, both confirmations still come and the count reports that nothing was
  // deleted.
  dialogos.Answer("EXCLUIR todos títulos selecionados?", IDYES)
      .Answer(QStringLiteral("TODOS títulos selecionados\nserão EXCLUÍDOS!\n\nConfirma EXCLUSÃO automática?"), IDYES)
      .Answer("Nenhum documento excluído!", IDOK);
  ClicaBotao(f->BitBtnExcluirSelec);

  Marca(f, dAluguel);
  // dAluguel (1001) is open and dDomingo (1003) is paid, so the extra question about paid
  // documents counts 1.
  Marca(f, dDomingo);
  dialogos.Answer("EXCLUIR todos títulos selecionados?", IDYES)
      .Answer(QStringLiteral("TODOS títulos selecionados\nserão EXCLUÍDOS!\n\nConfirma EXCLUSÃO automática?"), IDYES)
      .Answer(QStringLiteral("1 dos títulos selecionados já estão pagos.\n\nExcluir também os títulos pagos?"), IDNO)
      .Answer("1 Documentos Excluídos", IDOK);
  ClicaBotao(f->BitBtnExcluirSelec);
  EXPECT_EQ(Confirmado("select count(*) from conpag where nrseq in (1001, 1003)"), "1");
  EXPECT_EQ(Confirmado("select count(*) from conpag where nrseq = 1003"), "1") << "the paid one stays without a yes";
  // The kept document stays marked, while the mark of the deleted one is dropped.
  EXPECT_EQ(f->Marcados(), (QSet<int>{dDomingo}));
}

TEST_F(FormConpag, RelatorioDetalhadoComSubtotais) {
  auto* f = AbreConpag();
  EscolheNaLista(f->ComboPesqSituac, 2);
  // A branch list separated by commas is accepted, unlike the ';' list refused elsewhere.
  Redigita(f->EditPesqFilial, "1,2");
  Redigita(f->EditPesqVenctoIni, "01/07/24");
  // Both check boxes are toggled before the search; the expected page fixes what they produce.
  ClicaBotao(f->CheckBox1);
  ClicaBotao(f->CheckBox2);
  ClicaBotao(f->BitBtnPesquisa);
  Marca(f, dAluguel);
  ClicaBotao(f->BitBtnImprimir);
  // Pagina takes the page of the report named ContasAPagar, which is compared with the stored
  // HTML.
  EXPECT_TRUE(PaginaIgualEsperada(Pagina("ContasAPagar"), "tests/purchasing/esperado/ContasAPagar.htm"));
  EXPECT_EQ(f->Marcados(), (QSet<int>{dAluguel})) << "the report keeps this window's marks";
}

TEST_F(FormConpag, GruposDeDespesasENumeroDoGerador) {
  auto* g = Abre<TFormGrDes>();
  ClicaNavegador(g->DBNavigator1, nbInsert);
  // A new expense group's DESCRI starts as an empty string, not null, and the focus starts on its
  // edit so TypeText lands there.
  EXPECT_EQ(g->IBDataSet1->FieldByName("DESCRI")->AsString(), "");
  EXPECT_FALSE(g->IBDataSet1->FieldByName("DESCRI")->IsNull());
  EXPECT_TRUE(g->EditDescri->hasFocus());
  TypeText("ENERGIA");
  ClicaNavegador(g->DBNavigator1, nbPost);
  const int codigo = g->IBDataSet1->FieldByName("CODIGO")->AsInteger();
  // CODIGO comes from the database on post and is positive.
  EXPECT_GT(codigo, 0);
  EXPECT_EQ(Confirmado(QStringLiteral("select descri from grudes where codigo = %1").arg(codigo)), "ENERGIA");
}

TEST_F(FormConpag, EntradasDoMenuAbremOsFormularios) {
  for (const char* classe : {"TFormConpag", "TFormGrDes"}) {
    // The forms are created by class name, as the menu does. QPointer reads as null if a form is
    // destroyed during creation, which fails the ASSERT.
    QPointer<TForm> f = CriaFormulario(QLatin1String(classe), Application);
    ASSERT_TRUE(f) << classe;
    EXPECT_EQ(f->ClassName(), QLatin1String(classe));
    delete f.data();
  }
}

}  // namespace
