// Forms: creation, showing, closing and freeing, modal runs through the
// dialog host, focus events of containers, key preview and the message hook.
#include "ScriptedDialogs.h"
#include "vcl/VCL.h"
#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with two fields inside a panel, a third field directly on the form, and an OK button
// whose ModalResult of mrOk ends a modal run when clicked.
class FormTeste : public TForm {
public:
  explicit FormTeste(TComponent* owner) : TForm(owner) {
    auto* lay = new QVBoxLayout(this);
    Panel1 = new TPanel(this);
    Panel1->Name = QStringLiteral("Panel1");
    auto* pl = new QVBoxLayout(Panel1);
    EditA = edit("EditA");
    EditB = edit("EditB");
    pl->addWidget(EditA);
    pl->addWidget(EditB);
    lay->addWidget(Panel1);
    EditC = edit("EditC");
    lay->addWidget(EditC);
    BitBtnOk = new TBitBtn(this);
    BitBtnOk->Name = QStringLiteral("BitBtnOk");
    BitBtnOk->SetCaption(QStringLiteral("OK"));
    BitBtnOk->ModalResult = mrOk;
    lay->addWidget(BitBtnOk);
    // The handler is assigned at the end of the derived constructor, so a nonempty criadoCom
    // proves OnCreate ran only after the whole constructor.
    OnCreate = [this](TObject*) { criadoCom = EditA->Name; };
  }
  // The field starts parented to the form. Adding it to the panel's layout reparents it to Panel1,
  // which the parent check below relies on.
  TEdit* edit(const char* name) {
    auto* e = new TEdit(this);
    e->Name = QString::fromLatin1(name);
    return e;
  }
  TPanel* Panel1;
  TEdit *EditA, *EditB, *EditC;
  TBitBtn* BitBtnOk;
  QString criadoCom;
};

// Processes pending events so the focus change and its OnEnter and OnExit handlers have run before
// the caller checks them.
void focus(TWinControl* c) {
  c->SetFocus();
  QApplication::processEvents();
}

TEST(VclForm, CreationRunsOnCreateAfterTheConstructorAndShowsWhenVisible) {
  // NewForm completes creation at once, so OnCreate has already run while the form is still
  // hidden.
  std::unique_ptr<FormTeste> f(NewForm<FormTeste>(nullptr));
  EXPECT_EQ(f->criadoCom, QStringLiteral("EditA"));
  EXPECT_FALSE(f->Visible());

  // Plain `new`: creation completes at the next turn of the event loop.
  QPointer<FormTeste> g = new FormTeste(nullptr);
  // Because it is set before the next loop turn, the deferred creation shows the form.
  g->VisibleAtCreation = true;
  EXPECT_FALSE(g->Created());
  QApplication::processEvents();
  EXPECT_EQ(g->criadoCom, QStringLiteral("EditA"));
  EXPECT_TRUE(g->Visible());
  delete g.data();

  // The lookup ignores case: "edita" finds EditA.
  EXPECT_EQ(f->FindComponent(QStringLiteral("edita")), f->EditA);
  // Only direct children count, so the two fields inside the panel count for Panel1, not for the
  // form.
  EXPECT_EQ(f->ControlCount(), 3);  // the panel, EditC, the button
  EXPECT_EQ(f->Panel1->ControlCount(), 2);
  EXPECT_EQ(f->EditA->Parent(), f->Panel1);
  EXPECT_EQ(GetParentForm(f->EditA), f.get());
}

// A window the user cannot resize keeps the size it was given, but a panel
// shown later never squeezes its controls: the window grows to hold them.
TEST(VclForm, AFixedSizeWindowGrowsToHoldAPanelShownLater) {
  std::unique_ptr<FormTeste> f(NewForm<FormTeste>(nullptr));
  // bsSingle fixes the size, which the later check of minimumSize against maximumSize confirms.
  f->SetBorderStyle(bsSingle);
  // Two fields at least 150 high need far more than the 120 the window is given, but only once the
  // panel is visible.
  for (TEdit* e : {f->EditA, f->EditB}) e->setMinimumHeight(150);
  f->Panel1->SetVisible(false);
  f->SetClientWidth(300);
  f->SetClientHeight(120);
  f->Show();
  QApplication::processEvents();
  // With the panel hidden the content fits, so the window keeps exactly the size it was given.
  EXPECT_EQ(f->size(), QSize(300, 120));

  f->Panel1->SetVisible(true);
  QApplication::processEvents();
  EXPECT_GE(f->EditA->height(), 150);
  // minimumSizeHint now includes the visible panel's tall fields, so the window has grown at least
  // that high while its width stays 300.
  EXPECT_GE(f->height(), f->minimumSizeHint().height());
  EXPECT_EQ(f->width(), 300);
  EXPECT_EQ(f->minimumSize(), f->maximumSize()) << "still not resizable";
  const QSize crescida = f->size();
  f->Panel1->SetVisible(false);
  QApplication::processEvents();
  EXPECT_EQ(f->size(), crescida) << "it does not jump back";
}

TEST(VclForm, DefaultAndCancelButtonsAndTheScreenCursor) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormTeste> f(NewForm<FormTeste>(nullptr));
  ShowAndActivate(f.get());
  int keys = 0;
  f->EditA->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keys; };
  int ok = 0;
  f->BitBtnOk->ModalResult = mrNone;
  f->BitBtnOk->OnClick = [&](TObject*) { ++ok; };
  // With ModalResult cleared, the default button only runs OnClick and the form stays open.
  f->BitBtnOk->SetDefault(true);
  focus(f->EditA);
  PressKey(VK_RETURN);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(keys, 0) << "the default button takes Enter before the field";
  PressKey(VK_ESCAPE);
  EXPECT_EQ(keys, 1) << "no cancel button: Escape reaches the field";

  // crSQLWait becomes Qt's wait cursor through the application override cursor, and crDefault
  // removes the override instead of stacking another.
  Screen->SetCursor(crSQLWait);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(VclForm, CloseActions) {
  ScriptedDialogs dialogs;
  QPointer<FormTeste> f = NewForm<FormTeste>(nullptr);
  f->Show();
  TCloseAction action = caHide;
  bool canClose = true;
  f->OnClose = [&](TObject*, TCloseAction& a) { a = action; };
  f->OnCloseQuery = [&](TObject*, bool& c) { c = canClose; };

  // A false answer from OnCloseQuery keeps the form shown whatever OnClose would have set.
  canClose = false;
  f->Close();
  EXPECT_TRUE(f->isVisible());
  canClose = true;
  action = caNone;
  f->Close();
  EXPECT_TRUE(f->isVisible());
  action = caHide;
  f->Close();
  EXPECT_FALSE(f->isVisible());
  f->Show();
  action = caFree;
  f->Close();
  EXPECT_FALSE(f.isNull()) << "freed at the next turn of the event loop";
  // Delivering the posted DeferredDelete events frees the form, which the QPointer then reports as
  // null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());

  // Closing the main form ends the program.
  std::unique_ptr<FormTeste> main(NewForm<FormTeste>(nullptr));
  // Terminated outlives this test, so it is reset and the main form cleared afterwards.
  Application->SetMainForm(main.get());
  main->Show();
  main->Close();
  EXPECT_TRUE(Application->Terminated());
  Application->ResetTerminated();
  Application->SetMainForm(nullptr);
}

TEST(VclForm, ShowModalRunsTheTestsScriptAndReturnsTheModalResult) {
  ScriptedDialogs dialogs;
  QPointer<FormTeste> f = NewForm<FormTeste>(nullptr);
  // Because of caFree, the form is still readable after ShowModal returns and is freed only once
  // deferred deletes are delivered.
  f->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  f->BitBtnOk->OnClick = [&](TObject*) { Application->MessageBox(QStringLiteral("Confirmado: ") + f->EditA->Text(), QStringLiteral("K7"), 64); };
  // This handler is registered under TForm, but it must run for this FormTeste, or the run would
  // not end with mrOk. The static_cast depends on that.
  dialogs.OnModal(QStringLiteral("TForm"), [](TForm& form) {
    auto& t = static_cast<FormTeste&>(form);
    EXPECT_TRUE(t.isVisible());
    t.EditA->SetFocus();
    QApplication::processEvents();
    TypeText(QStringLiteral("abc"));
    // The click first raises the scripted box from OnClick, then ends the run with the button's
    // mrOk.
    t.BitBtnOk->click();
  });
  // Queued before ShowModal, because the box appears inside the modal run.
  dialogs.Answer(QStringLiteral("Confirmado: abc"), IDOK);
  EXPECT_EQ(f->ShowModal(), mrOk);
  ASSERT_FALSE(f.isNull()) << "still readable after ShowModal";
  EXPECT_EQ(f->EditA->Text(), QStringLiteral("abc"));
  EXPECT_FALSE(f->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull()) << "a form that frees itself on close is freed after its modal run";

  // Close on a modal form gives mrCancel; a close handler answering caNone keeps it running.
  std::unique_ptr<FormTeste> g(NewForm<FormTeste>(nullptr));
  int refusals = 1;
  // refusals starts at 1, so the first Close gets caNone and any later one caHide.
  g->OnClose = [&](TObject*, TCloseAction& a) { a = refusals-- > 0 ? caNone : caHide; };
  // Close sets ModalResult to mrCancel even though OnClose answers caNone. The run goes on after
  // the handler returns, and the scripted host reports the failure expected below.
  dialogs.OnModal([](TForm& form) {
    form.Close();
    EXPECT_EQ(form.ModalResult(), mrCancel);
  });
  EXPECT_NONFATAL_FAILURE(g->ShowModal(), "left the modal form");
}

TEST(VclForm, EnterAndExitOfContainersFollowTheFocus) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormTeste> f(NewForm<FormTeste>(nullptr));
  QStringList log;
  // The panel gets handlers too, so the log shows the container being entered or left around its
  // fields.
  for (TWinControl* c : std::initializer_list<TWinControl*>{f->Panel1, f->EditA, f->EditB, f->EditC}) {
    c->OnEnter = [&log, c](TObject*) { log << c->Name + QStringLiteral(" enter"); };
    c->OnExit = [&log, c](TObject*) { log << c->Name + QStringLiteral(" exit"); };
  }
  ShowAndActivate(f.get());
  focus(f->EditC);
  log.clear();
  focus(f->EditA);
  // Moving into the panel, the field being left exits first, then the panel is entered before its
  // field.
  EXPECT_EQ(log, (QStringList{"EditC exit", "Panel1 enter", "EditA enter"}));
  log.clear();
  PressKey(VK_TAB);
  // Tab between two fields of the same panel fires no panel events.
  EXPECT_EQ(log, (QStringList{"EditA exit", "EditB enter"}));
  log.clear();
  focus(f->EditC);
  // Leaving the panel, the field exits first, then the panel, then the new field is entered.
  EXPECT_EQ(log, (QStringList{"EditB exit", "Panel1 exit", "EditC enter"}));

  // A field that takes the focus back when left keeps it, and nothing else runs.
  log.clear();
  // Taking the focus back in OnExit cancels the move, so neither Panel1 nor EditA is entered.
  f->EditC->OnExit = [&](TObject*) {
    log << QStringLiteral("EditC exit");
    f->EditC->SetFocus();
  };
  focus(f->EditA);
  EXPECT_TRUE(f->EditC->Focused());
  EXPECT_EQ(log, (QStringList{"EditC exit"}));
}

TEST(VclForm, KeyPreviewTheControlsKeyEventsAndTheMessageHook) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormTeste> f(NewForm<FormTeste>(nullptr));
  ShowAndActivate(f.get());
  focus(f->EditA);
  QStringList log;
  // With KeyPreview set, the form's OnKeyDown sees each key before the focused control does.
  f->KeyPreview = true;
  f->OnKeyDown = [&](TObject*, WORD& k, TShiftState) {
    log << QStringLiteral("form %1").arg(k);
    if (k == VK_F2) k = 0;  // swallowed
  };
  f->EditA->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { log << QStringLiteral("edit %1").arg(k); };
  f->EditA->OnKeyPress = [&](TObject*, QChar& c) {
    if (c == QLatin1Char('x')) c = QLatin1Char('y');
    // A null character drops the keypress, so 'z' types nothing.
    if (c == QLatin1Char('z')) c = QChar();
  };
  PressKey(VK_F2);
  PressKey('X');
  PressKey('Z');
  // 113, 88 and 90 are the key codes of VK_F2, 'X' and 'Z'. F2, zeroed by the form, never reaches
  // the field, and the X keypress types 'y'.
  EXPECT_EQ(log, (QStringList{"form 113", "form 88", "edit 88", "form 90", "edit 90"}));
  EXPECT_EQ(f->EditA->Text(), QStringLiteral("y"));

  // A hook that changes a key: the change takes effect as if pressed.
  TApplicationEvents hook(nullptr);
  QList<UINT> messages;
  // Changing wParam makes A type as B, and setting handled drops Q, so the field ends holding just
  // "b".
  hook.OnMessage = [&](TMsg& m, bool& handled) {
    messages << m.message;
    if (m.message == WM_KEYDOWN && m.wParam == 'A') m.wParam = 'B';
    if (m.message == WM_KEYDOWN && m.wParam == 'Q') handled = true;
  };
  f->EditA->Clear();
  PressKey('A');
  PressKey('Q');
  EXPECT_EQ(f->EditA->Text(), QStringLiteral("b"));
  TurnWheel(f->EditA, 1);
  // The hook's log holds only the two key downs and the wheel message, nothing else.
  EXPECT_EQ(messages, (QList<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_MOUSEWHEEL}));
}

TEST(VclForm, AnExceptionEscapingAHandlerIsShownByTheApplication) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormTeste> f(NewForm<FormTeste>(nullptr));
  // The application title becomes the caption of the error boxes it shows.
  Application->SetTitle(QStringLiteral("K7 Retaguarda"));
  QString message;
  f->BitBtnOk->ModalResult = mrNone;
  f->BitBtnOk->OnClick = [&](TObject*) {
    // Abort raises the silent exception, so no box is recorded for this click.
    if (message.isEmpty()) Abort();
    throw Exception(message);
  };
  f->BitBtnOk->click();  // EAbort: nothing shown
  EXPECT_TRUE(dialogs.Boxes().empty());
  // A message without final punctuation is shown with a period added, while one ending in '!' is
  // shown unchanged.
  for (auto [raised, shown] : {std::pair{"Falha na gravação", "Falha na gravação."}, std::pair{"Erro!", "Erro!"}}) {
    message = QString::fromUtf8(raised);
    dialogs.Answer(QString::fromUtf8(shown), IDOK);
    f->BitBtnOk->click();
  }
  ASSERT_EQ(dialogs.Boxes().size(), 2u);
  EXPECT_EQ(dialogs.Boxes()[0].caption, QStringLiteral("K7 Retaguarda"));
  // Error boxes shown by the application use the OK button with the stop icon.
  EXPECT_EQ(dialogs.Boxes()[0].flags, MB_OK | MB_ICONSTOP);
  // Called directly, the handler's exception reaches the caller.
  EXPECT_THROW(f->BitBtnOk->Click(), Exception);
}

}  // namespace
