// The single entry, exit and adjustment windows: what a scan or a brand and
// reference search shows, what confirming posts, and each refusal with its
// message.
#include "SegundaEstacao.h"
#include "formularios_fixture.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "stock/UnitAjusteEstoque.h"
#include "stock/UnitEntradaEstoque.h"
#include "stock/UnitSaidaEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QClipboard>

namespace {

using Entrada = FormularioEstoque;
using Saida = FormularioEstoque;
using Ajuste = FormularioEstoque;

TEST_F(Entrada, ScanAndConfirmPostsOnePieceAndShowsEntradaOk) {
  // The parameter picks the type the combo opens on; with it the list holds two types, and the
  // piece below is posted as type 11.
  l.Parametro("TIPO PADRAO NA ENTRADA AVULSA DE ESTOQUE", "11");
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  EXPECT_EQ(f->ComboTipMov->Items()->Count(), 2);
  EXPECT_EQ(f->ComboTipMov->Text(), "11-Recebimento de Mercadorias");
  EXPECT_FALSE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->ComboMarca->Text(), "");

  // The header first: going back to it hides the item found.
  Redigita(f->EditHistor, "NOTA 12");
  // The search finds the blue size M piece of brand 1, and the quantity starts at 1, so one scan
  // and one confirmation post a single piece.
  Redigita(f->EditCodBar, "0001002");
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->EditDescri->Text(), "BLUSA LISA");
  EXPECT_EQ(f->EditMarca->Text(), "1");
  EXPECT_EQ(f->ComboComple->Text(), "AZUL");
  EXPECT_EQ(f->EditTam->Text(), "M");
  EXPECT_EQ(f->EditQtde->Value(), 1);
  EXPECT_TRUE(f->BitBtnConfirmaEntrada->Focused()) << "a second Enter posts the piece";

  ClicaBotao(f->BitBtnConfirmaEntrada);
  // Each string of Movimentos() reads branch|item|quantity|type, as the branch 2 and the quantity
  // 2,5 typed in later tests show: here branch 1, item 602, one piece, type 11.
  EXPECT_EQ(Movimentos(), QStringList{"1|602|1|11"});
  // The history typed first reaches the row, the date is stored as 2024-03-05, the unit value 10
  // is the item's cost, and no supplier is set.
  EXPECT_EQ(Linhas("select DESCRI, DATA, VALUNI, CODFOR from MOVEST where DIGITA = 'BIA'"),
            (QList<QStringList>{{"NOTA 12", "2024-03-05", "10", "0"}}));
  // Type 11 is a receipt, so the goods' last received quantity becomes the piece posted.
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 501"), "1");
  EXPECT_TRUE(f->Panel1->Visible());
  EXPECT_TRUE(f->TimerEntradaOk->Enabled());
  EXPECT_GE(f->TimerEntradaOk->Interval(), 1000) << "long enough to be read";
  // The timer's handler is called by hand rather than waited for; it hides the OK panel and
  // readies the scan field for the next piece.
  f->TimerEntradaOkTimer(f->TimerEntradaOk);
  EXPECT_FALSE(f->Panel1->Visible());
  EXPECT_TRUE(f->EditCodBar->Text().isEmpty());
  EXPECT_TRUE(f->EditCodBar->Focused());
  // No message box was raised, so the OK panel alone reports the entry.
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  f->Close();
}

TEST_F(Entrada, AScanAndEnterTwicePostsOnePieceAndWaitsForTheNextScan) {
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  EXPECT_TRUE(f->EditCodBar->Focused());
  // The letter is refused key by key, which leaves only the seven digits.
  TypeText("00010a01");
  EXPECT_EQ(f->EditCodBar->Text(), "0001001") << "digits only";
  // The first Enter searches and moves the focus to the confirm button; the second Enter, on that
  // button, posts.
  PressKey(VK_RETURN);
  PressKey(VK_RETURN);
  // With no default type parameter set, the piece is posted as type 19.
  EXPECT_EQ(Movimentos(), QStringList{"1|601|1|19"});
  EXPECT_TRUE(f->EditCodBar->Focused());
  // Typed without its leading zeros, the code still finds its item, just as 1001 and 0001001 both
  // reach item 601 in these tests.
  TypeText("1003");
  PressKey(VK_TAB);  // a scanner ending with Tab searches too
  EXPECT_EQ(f->ComboComple->Text(), "VERDE");
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  // Escape asks before closing; the Yes lets the window close, and freeing the forms then deletes
  // it, which empties the guarded pointer.
  l.a.dialogos.Answer("Deseja fechar a janela?", IDYES);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
}

// Typed and clicked as a person does: a brand whose first digit is no brand,
// and refusals at confirmation that keep the item and put the focus on the
// field to correct.
TEST_F(Entrada, BrandAndReferenceSearchAndTheRefusals) {
  l.Parametro("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA", "SIM");
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  // The transfer parameter makes the list three types instead of two.
  EXPECT_EQ(f->ComboTipMov->Items()->Count(), 3);
  EXPECT_EQ(f->ComboTipMov->Text(), "19-Outras Entradas");
  EXPECT_EQ(f->EditFilEnt->objectName(), "EditFilEnt");

  // Confirming with brand and reference empty is refused, and the focus goes to the brand edit.
  l.a.dialogos.Answer("Por favor informe Marca e Referência", IDOK);
  ClicaBotao(f->BitBtnConfirmaMercad);
  EXPECT_TRUE(f->EditMarca->Focused()) << NomeDoFoco().toStdString();
  TypeText("47");
  EXPECT_EQ(f->EditMarca->Text(), "47") << "typed key by key, no digit lost";
  PressKey(VK_TAB);
  // The whole code 47 is looked up only on leaving the edit, and then its name is shown.
  EXPECT_EQ(f->ComboMarca->Text(), "QUARENTA E SETE");
  Redigita(f->EditRefer, "C999");
  // An unknown reference is refused, and the brand already typed is kept for the next try.
  l.a.dialogos.Answer("Marca/Referência Não Encontrada!", IDOK);
  ClicaBotao(f->BitBtnConfirmaMercad);
  EXPECT_EQ(f->EditMarca->Text(), "47");
  Redigita(f->EditRefer, "C200");
  ClicaBotao(f->BitBtnConfirmaMercad);
  ASSERT_TRUE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->EditDescri->Text(), "CALCA");
  // Found by brand and reference, the item opens with the focus on the complement, because no code
  // has chosen the colour and size.
  EXPECT_TRUE(f->ComboComple->Focused()) << NomeDoFoco().toStdString();

  // A size that is none: the item stays, the focus on the complement.
  Redigita(f->EditTam, "XG");
  Redigita(f->EditQtde, "2");
  // The check given with the answer runs while the box is up, so the panel must still be shown at
  // the moment of the refusal.
  l.a.dialogos.Answer("Complemento/Tamanho Não Encontrado!", IDOK,
                      [&] { EXPECT_TRUE(f->PanelCompTam->Visible()) << "while the message is shown"; });
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_TRUE(f->PanelCompTam->Visible()) << "nothing typed is thrown away";
  EXPECT_TRUE(f->ComboComple->Focused()) << NomeDoFoco().toStdString();
  EXPECT_EQ(f->EditQtde->Value(), 2);

  // No quantity: the focus on the quantity.
  Redigita(f->EditTam, "G");
  // The size is corrected first, so only the quantity of zero is at fault.
  Redigita(f->EditQtde, "0");
  l.a.dialogos.Answer("Quantidade Inválida!", IDOK);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_TRUE(f->EditQtde->Focused()) << NomeDoFoco().toStdString();

  // Branch 999 is the transit branch's, never a manual entry's (set here
  // without leaving the edit: confirming checks it again).
  Redigita(f->EditQtde, "2,125");
  // SetText changes the text without the exit check, so only the check made at confirmation can
  // catch 999.
  f->EditFilEnt->SetText("999");
  l.a.dialogos.Answer("Filial 999 é reservada para o sistema", IDOK);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_TRUE(f->EditFilEnt->Focused()) << NomeDoFoco().toStdString();

  Redigita(f->EditFilEnt, "2");
  ClicaBotao(f->BitBtnConfirmaEntrada);
  // Branch 2 and the quantity 2,125 reach the row as 2 and 2.125, with type 19.
  EXPECT_EQ(Movimentos(), QStringList{"2|641|2.125|19"}) << "three decimals kept";
  // Type 19 is no receipt, so the goods' last received quantity stays null.
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 541"), "<null>");
  EXPECT_TRUE(f->BitBtnConfirmaEntrada->Enabled());
  f->Close();
}

// A branch edit takes a branch's whole code, and the code must be a
// registered branch.
TEST_F(Entrada, BranchTypedIsCheckedWholeAgainstTheBranches) {
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  struct Caso {
    const char *digitado, *mensagem;
  };
  // 1000 is above the highest branch code, 100 is a valid code that has no branch, and eleven
  // digits are more than the edit takes.
  for (const Caso& c : {Caso{"1000", "Filial Inválida!"}, Caso{"100", "Filial não cadastrada!"},
                        Caso{"99999999999", "Filial Inválida!"}}) {
    Redigita(f->EditFilEnt, c.digitado);
    // The edit holds at most ten characters, so the eleven-digit case keeps its first ten and the
    // shorter cases stay whole.
    EXPECT_EQ(f->EditFilEnt->Text(), QString::fromLatin1(c.digitado).left(10)) << "no digit cut";
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    PressKey(VK_TAB);
    // After each refusal the edit is emptied and keeps the focus, so the next case is typed into
    // it again.
    EXPECT_TRUE(f->EditFilEnt->Text().isEmpty()) << c.digitado;
    EXPECT_TRUE(f->EditFilEnt->Focused()) << c.digitado;
  }
  Redigita(f->EditFilEnt, "2");
  PressKey(VK_TAB);
  EXPECT_EQ(f->EditFilEnt->Text(), "2");
  // Branch 2 is registered and accepted without a message, so the three boxes are the three
  // refusals.
  EXPECT_TRUE(l.a.dialogos.Boxes().size() == 3);
  f->Close();
}

// Scanned and clicked: a refusal for the stock keeps the item, the focus on
// the quantity to correct.
TEST_F(Saida, ExitOfTheAvailablePiecesAndTheNegativeStockRefusal) {
  l.Parametro("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA", "SIM");
  l.Parametro("HABILITA SAIDAS DE ESTOQUE - CONSUMO POR SETOR", "SIM");
  QPointer<TFormSaidaEstoque> f = Abre<TFormSaidaEstoque>();
  // With both parameters set, the exit window lists twelve types and opens on 29.
  EXPECT_EQ(f->ComboTipMov->Items()->Count(), 12);
  EXPECT_EQ(f->ComboTipMov->Text(), "29-Outras Saídas");
  EscolheNaLista(f->ComboTipMov, "26-Estorno de Recebimento");

  Clica(f->EditCodBar);
  TypeText("1001");
  PressKey(VK_RETURN);
  ASSERT_TRUE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->EditMarca->Text(), "1");
  // In the entry window a scan focuses the confirm button; here the scan focuses the quantity.
  EXPECT_TRUE(f->EditQtde->Focused()) << NomeDoFoco().toStdString();
  Redigita(f->EditQtde, "6");
  // Six pieces are more than the five on hand, so the window refuses and posts nothing.
  l.a.dialogos.Answer("Impossível, quantidade inexistente!", IDOK,
                      [&] { EXPECT_TRUE(f->PanelCompTam->Visible()) << "while the message is shown"; });
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_TRUE(f->PanelCompTam->Visible()) << "the item stays";
  EXPECT_TRUE(f->EditQtde->Focused()) << NomeDoFoco().toStdString();
  EXPECT_TRUE(f->BitBtnConfirmaSaida->Enabled());

  Redigita(f->EditQtde, "2,5");
  l.a.dialogos.Answer("Saída Efetuada OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaSaida);
  // The exit is stored negative, under the type 26 chosen from the list.
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-2.5|26"});
  EXPECT_EQ(Estoque(601), "2.5");
  // Type 26 reverses a receipt, so the goods' last received quantity falls by the 2.5 taken out.
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 501"), "-2.5");
  EXPECT_TRUE(f->EditCodBar->Text().isEmpty());
  EXPECT_TRUE(f->EditCodBar->Focused());
  EXPECT_TRUE(f->PanelCompTam->Visible()) << "the same exit can be repeated at once";
  f->Close();
}

// The quantity takes three decimals: a fourth typed is refused, and one
// pasted is rounded from its digits (1,0005 is 1,001, never the 1 its nearest
// double gives), which is the quantity posted.
TEST_F(Saida, AQuantityWithAFourthDecimalIsRoundedInDecimalAndPostedAsShown) {
  QPointer<TFormSaidaEstoque> f = Abre<TFormSaidaEstoque>();
  Clica(f->EditCodBar);
  TypeText("1001");
  PressKey(VK_RETURN);
  ASSERT_TRUE(f->PanelCompTam->Visible());
  Redigita(f->EditQtde, "1,0005");
  // The edit takes three decimals, so the fifth key, which would be a fourth decimal, is refused.
  EXPECT_EQ(f->EditQtde->Text(), "1,000") << "the fifth key is refused";
  QApplication::clipboard()->setText("1,0005");
  Redigita(f->EditQtde, "");
  // Pasting does not pass through the key check, so the four decimals reach the edit and are
  // rounded at confirmation.
  PressKey('V', {ssCtrl});
  l.a.dialogos.Answer("Saída Efetuada OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaSaida);
  // The quantity is posted as -1.001 under type 29, the type the window opens on.
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-1.001|29"});
  f->Close();
}

// Two stations after the last pieces: the other station's exit commits first,
// and this window's exit of what was there is refused, the item kept.
TEST_F(Saida, AnotherStationTakesThePiecesFirst) {
  QPointer<TFormSaidaEstoque> f = Abre<TFormSaidaEstoque>();
  TypeText("1001");
  PressKey(VK_RETURN);
  // The window has found the item with five on hand and is set to take all five.
  Redigita(f->EditQtde, "5");

  // The second station opens its own session on the same database under another user and posts
  // through the stock toolkit directly.
  SegundaEstacao outra(l.a.Banco(), 1, QStringLiteral("CAIO"));
  EXPECT_NE(outra.Sessao(), 0);
  TMovimentoManual m;
  m.Filial = outra.Filial;
  m.CodMer = 501;
  m.CodIte = 601;
  m.Qtde = 4;
  m.TipMov = 29;
  m.Data = QStringLiteral("05/03/24");
  m.Usuario = outra.Usuario;
  // With the letter N no question is asked, and four of the five pieces are available, so the
  // other station's exit posts.
  EXPECT_EQ(PostaSaida(outra.Sql(), m, QStringLiteral("N"), [](double) { return false; }), TResultadoSaida::Postada);

  l.a.dialogos.Answer("Impossível, quantidade inexistente!", IDOK);
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_TRUE(Movimentos().isEmpty());
  // Only the other station's exit stands: five less four leaves one, and this window's five are
  // refused.
  EXPECT_EQ(Estoque(601), "1");
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_TRUE(f->EditQtde->Focused()) << NomeDoFoco().toStdString();
  f->Close();
}

// A cancelled supervisor and a No to the question keep the item too.
TEST_F(Saida, SupervisorSignsEveryExitWhenAskedAndAnAskingLetterQuestions) {
  l.Parametro("SENHA SUPERVISOR SAIDA ESTOQUE", "SIM");
  // The letter A makes an exit beyond the stock ask a question instead of refusing it.
  FormBib->Estoqnegsai = "A";
  QPointer<TFormSaidaEstoque> f = Abre<TFormSaidaEstoque>();
  TypeText("1001");
  PressKey(VK_RETURN);

  // With the supervisor parameter set, every exit asks for a signature; cancelling it keeps the
  // item, with the focus this time on the scan field.
  Supervisor(false);
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_TRUE(f->EditCodBar->Focused()) << NomeDoFoco().toStdString();

  Redigita(f->EditQtde, "7");
  Supervisor(true);
  // Seven is above the five on hand, so after the supervisor signs, the letter A asks; answering
  // No keeps the item with the focus on the quantity.
  l.a.dialogos.Answer("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?", IDNO);
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_TRUE(f->EditQtde->Focused()) << NomeDoFoco().toStdString();

  Supervisor(true);
  // Each confirmation asks the supervisor again, and Yes to the question then posts.
  l.a.dialogos.Answer("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?", IDYES);
  l.a.dialogos.Answer("Saída Efetuada OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-7|29"});
  // Seven taken from five leaves -2 on hand, and the exit is logged with the item's description.
  EXPECT_EQ(Estoque(601), "-2");
  EXPECT_EQ(Valor("select OPERAC from LOG order by NRSEQ desc"), "Saída manual do estoque: BLUSA LISA");
  f->Close();
}

// A movement the database refuses, in each window: the error in the program's
// error box, the cursor back and the button ready, nothing posted, and the
// window waiting for the next scan.
TEST_F(Saida, AMovementTheDatabaseRefusesIsShownAndNothingIsPosted) {
  {
    // The block ends the DDL connection's scope before any window opens.
    auto conn = l.a.Banco().Connect();
    ExecutaDdl(conn.get(), QStringLiteral("create exception FALHA_TESTE 'movimento recusado'"));
    // The trigger fails every insert typed by BIA, the user the windows post as, so each window's
    // posting reaches the database and fails there.
    ExecutaDdl(conn.get(), QStringLiteral("create trigger MOVEST_FALHA for MOVEST before insert position 99 as begin "
                                          "if (new.DIGITA = 'BIA') then exception FALHA_TESTE; end"));
  }
  struct Caso {
    std::function<TFormMovimItem*()> abre;
    std::function<TBitBtn*(TFormMovimItem*)> confirma;
  };
  // The confirm button of the adjustment window carries the entry button's name.
  const std::vector<Caso> casos{
      {[this] { return Abre<TFormEntradaEstoque>(); },
       [](TFormMovimItem* f) { return static_cast<TFormEntradaEstoque*>(f)->BitBtnConfirmaEntrada; }},
      {[this] { return Abre<TFormSaidaEstoque>(); },
       [](TFormMovimItem* f) { return static_cast<TFormSaidaEstoque*>(f)->BitBtnConfirmaSaida; }},
      {[this] { return Abre<TFormAjusteEstoque>(); },
       [](TFormMovimItem* f) { return static_cast<TFormAjusteEstoque*>(f)->BitBtnConfirmaEntrada; }},
  };
  for (const Caso& c : casos) {
    QPointer<TFormMovimItem> f = c.abre();
    const std::string janela = f->ClassName().toStdString();
    Clica(f->EditCodBar);
    TypeText("1001");
    PressKey(VK_RETURN);
    Redigita(f->EditQtde, "2");
    // An answer with no text is taken by the next box whatever it says, here the error box.
    l.a.dialogos.Answer(IDOK);
    ClicaBotao(c.confirma(f));
    ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u) << janela;
    EXPECT_TRUE(l.a.dialogos.Boxes()[0].text.contains("movimento recusado")) << janela;
    // The box must carry the stop icon.
    EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & MB_ICONSTOP, MB_ICONSTOP) << janela;
    // The cursor set while posting is restored after the failure.
    EXPECT_EQ(Screen->Cursor(), crDefault) << janela;
    EXPECT_TRUE(c.confirma(f)->Enabled()) << janela;
    EXPECT_TRUE(f->EditCodBar->Focused()) << janela << " " << NomeDoFoco().toStdString();
    // Clearing the boxes keeps the count for each window at one.
    l.a.dialogos.Clear();
    f->Close();
  }
  EXPECT_TRUE(Movimentos().isEmpty());
  // None of the three windows left a row, so the stock stays at 5.
  EXPECT_EQ(Estoque(601), "5");
}

TEST_F(Ajuste, CountBelowTheStockAsksTheSupervisorAndPostsTheDifference) {
  l.Parametro("SENHA SUPERVISOR SAIDA ESTOQUE", "SIM");
  QPointer<TFormAjusteEstoque> f = Abre<TFormAjusteEstoque>();
  // Brand and reference find the item, and the size P then selects the item whose stock is 5.
  Clica(f->EditMarca);
  TypeText("1");
  Redigita(f->EditRefer, "B100");
  ClicaBotao(f->BitBtnConfirmaMercad);
  Redigita(f->EditTam, "P");
  PressKey(VK_TAB);
  // The current stock is shown, and the new count starts equal to it.
  EXPECT_EQ(f->EditQtdeAtual->Text(), "5");
  EXPECT_EQ(f->EditQtde->Value(), 5);

  // 8 is above the stock: no signature.
  Redigita(f->EditQtde, "8");
  // Eight is above five, so the difference is posted without the supervisor.
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_EQ(Estoque(601), "8");
  // The OK message uses the program's caption.
  EXPECT_EQ(l.a.dialogos.Boxes().back().caption, "Aviso do Sistema");

  // The window still shows 5; the count of 6 is below the 8 on hand now.
  Redigita(f->EditQtde, "6");
  Supervisor(false);
  // The count is compared with the 8 on hand at posting, not with the 5 shown, so 6 is a lowering
  // and asks for the supervisor; cancelled, the stock stays at 8.
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_EQ(Estoque(601), "8");
  EXPECT_TRUE(f->PanelCompTam->Visible());
  Supervisor(true);
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_EQ(Estoque(601), "6");
  // The two postings: +3 as type 19 to reach 8, then -2 as type 29 to reach 6.
  EXPECT_EQ(Movimentos(), (QStringList{"1|601|3|19", "1|601|-2|29"}));
  f->Close();
}

TEST_F(Ajuste, AnItemWithoutStockShowsNoQuantityAndTheCountIsPosted) {
  QPointer<TFormAjusteEstoque> f = Abre<TFormAjusteEstoque>();
  // The thirteen-digit code finds the green item 603.
  TypeText("7891234567895");
  PressKey(VK_RETURN);
  EXPECT_EQ(f->ComboComple->Text(), "VERDE");
  EXPECT_EQ(f->EditQtdeAtual->Text(), "") << "no stock: empty, as the new quantity";
  EXPECT_TRUE(f->EditQtde->Text().isEmpty());
  Redigita(f->EditQtde, "150");
  // A quantity above 100 is questioned before posting; answering No leaves the item with no stock
  // row at all.
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDNO);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_EQ(Estoque(603), "<none>");
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDYES);
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  // Answering Yes posts the count and creates the stock of 150.
  EXPECT_EQ(Estoque(603), "150");
  f->Close();
}

TEST(MenuEstoque, EveryStockFormOfTheseEntriesOpensFromTheMenu) {
  // Each name is that of a menu entry, and every one must be available.
  for (const char* item : {"EntradaAvulsa1", "MenuSaida1", "AjustedeEstoque1", "ZeraEstoque", "GravarPosicaoEstoque",
                           "DiferencasBalanco", "ZeraEstoqueParcial", "ManutMovimEstoque",
                           "ImportaodeDadosdeColetordeDados1"})
    EXPECT_TRUE(EntradaMenuDisponivel(item)) << item;
}

}  // namespace
