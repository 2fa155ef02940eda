// Leaving a field whose OnExit refuses, keys re-sent while a modal form
// opens, modal runs through the real dialog host (message boxes and forms
// answered by zero-interval timers, which fire as soon as the nested loop
// turns), and the window's caption and placement.
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "vcl/VCL.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormCampos : public TForm {
public:
  explicit FormCampos(TComponent* owner) : TForm(owner) {
    auto* lay = new QVBoxLayout(this);
    for (TEdit** e : {&EditA, &EditB}) {
      *e = new TEdit(this);
      lay->addWidget(*e);
    }
    EditA->Name = QStringLiteral("EditA");
    EditB->Name = QStringLiteral("EditB");
    BitBtnOk = new TBitBtn(this);
    BitBtnOk->ModalResult = mrOk;
    BitBtnOk->SetDefault(true);
    lay->addWidget(BitBtnOk);
  }
  TEdit *EditA, *EditB;
  TBitBtn* BitBtnOk;
};

void focus(TWinControl* c) {
  c->SetFocus();
  QApplication::processEvents();
}

// A branch field that refuses anything but digits.
void refuseLetters(TEdit* e) {
  e->OnExit = [e](TObject*) {
    bool ok = false;
    e->Text().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("Filial inválida"));
  };
}

// The message box on screen, if any.
QMessageBox* boxOnScreen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  return nullptr;
}

TEST(VclFocus, AnOnExitThatRaisesKeepsTheFocusInTheFieldAfterTheMessage) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormCampos> f(NewForm<FormCampos>(nullptr));
  refuseLetters(f->EditA);
  ShowAndActivate(f.get());
  focus(f->EditA);
  TypeText(QStringLiteral("abc"));
  dialogs.Answer(QStringLiteral("Filial inválida."), IDOK);
  PressKey(VK_TAB);
  EXPECT_TRUE(f->EditA->Focused());
  EXPECT_EQ(f->EditA->Text(), QStringLiteral("abc"));
  dialogs.Answer(QStringLiteral("Filial inválida."), IDOK);
  focus(f->EditB);  // a click elsewhere is refused the same way
  EXPECT_TRUE(f->EditA->Focused());
  f->EditA->SetText(QStringLiteral("12"));
  PressKey(VK_TAB);
  EXPECT_TRUE(f->EditB->Focused());
}

// A field's exit rule that shows its box and only then puts the focus back
// in the field. The box takes the focus and, as it goes, the window manager
// makes the form active again, whose focus is where Tab had taken it. That
// coming and going is no leaving: the rule runs once, the next field is not
// entered, and the focus ends in the field. A rule whose box only informs
// lets the focus go on to the next field, entered once.
TEST(VclFocus, TheFocusComingAndGoingAroundAnExitBoxIsNoLeaving) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormCampos> f(NewForm<FormCampos>(nullptr));
  ShowAndActivate(f.get());
  QWidget caixa;  // the box, a window of the toolkit's own
  auto* ok = new QPushButton(QStringLiteral("OK"), &caixa);
  int saidas = 0, entradas = 0;
  bool recusa = true;
  f->EditB->OnEnter = [&](TObject*) { ++entradas; };
  f->EditA->OnExit = [&](TObject*) {
    if (++saidas > 5) return;  // the rule would run for ever: stop it
    caixa.show();
    QApplication::setActiveWindow(&caixa);
    ok->setFocus();
    caixa.hide();
    QApplication::processEvents();
    QApplication::setActiveWindow(f.get());
    QApplication::processEvents();
    if (recusa) f->EditA->SetFocus();
  };
  focus(f->EditA);
  PressKey(VK_TAB);
  EXPECT_EQ(saidas, 1);
  EXPECT_EQ(entradas, 0);
  EXPECT_TRUE(f->EditA->Focused()) << NomeDoFoco().toStdString();

  saidas = entradas = 0;
  recusa = false;
  PressKey(VK_TAB);
  EXPECT_EQ(saidas, 1);
  EXPECT_EQ(entradas, 1);
  EXPECT_TRUE(f->EditB->Focused()) << NomeDoFoco().toStdString();
}

// A button that disables itself while it works (a report being written)
// keeps the focus: the next field is not entered meanwhile, and the button
// has the focus again when it is enabled.
TEST(VclFocus, AButtonDisabledWhileItWorksKeepsTheFocus) {
  std::unique_ptr<FormCampos> f(NewForm<FormCampos>(nullptr));
  f->BitBtnOk->ModalResult = mrNone;
  int entradas = 0;
  f->EditA->OnEnter = [&](TObject*) { ++entradas; };
  f->EditB->OnEnter = [&](TObject*) { ++entradas; };
  QString focoDuranteOTrabalho;
  f->BitBtnOk->OnClick = [&](TObject*) {
    f->BitBtnOk->SetEnabled(false);
    QApplication::processEvents();
    focoDuranteOTrabalho = NomeDoFoco();
    f->BitBtnOk->SetEnabled(true);
  };
  ShowAndActivate(f.get());
  entradas = 0;  // the window gave its first field the focus
  ClicaBotao(f->BitBtnOk);
  EXPECT_EQ(entradas, 0) << "no field was entered while the button worked";
  EXPECT_NE(focoDuranteOTrabalho, QStringLiteral("EditA"));
  EXPECT_NE(focoDuranteOTrabalho, QStringLiteral("EditB"));
  EXPECT_TRUE(f->BitBtnOk->Focused());

  // Moved elsewhere meanwhile, the focus stays where the user put it.
  f->BitBtnOk->OnClick = [&](TObject*) {
    f->BitBtnOk->SetEnabled(false);
    f->EditB->SetFocus();
    f->BitBtnOk->SetEnabled(true);
  };
  ClicaBotao(f->BitBtnOk);
  EXPECT_TRUE(f->EditB->Focused());
}

TEST(VclFocus, AModalFormOpenedWhileARessentKeyIsDeliveredKeepsTheKeyRules) {
  ScriptedDialogs dialogs;
  TApplicationEvents hook(nullptr);
  int seen = 0;
  hook.OnMessage = [&](TMsg& msg, bool&) {
    ++seen;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && TControl::FromWidget(msg.hwnd) &&
        TControl::FromWidget(msg.hwnd)->Name == QLatin1String("EditA"))
      msg.wParam = VK_TAB;  // Enter moves on in the first field
  };
  std::unique_ptr<FormCampos> f(NewForm<FormCampos>(nullptr));
  std::unique_ptr<FormCampos> dialog(NewForm<FormCampos>(nullptr));
  int result = -1;
  f->EditB->OnEnter = [&](TObject*) { result = dialog->ShowModal(); };
  dialogs.OnModal([&](TForm&) {
    focus(dialog->EditB);
    const int before = seen;
    PressKey(VK_RETURN);  // the hook sees it, and Enter presses the default button
    EXPECT_EQ(seen, before + 1);
  });
  ShowAndActivate(f.get());
  focus(f->EditA);
  PressKey(VK_RETURN);  // re-sent as Tab: EditB's OnEnter opens the dialog
  EXPECT_EQ(result, mrOk);
}

class GuiHost : public ::testing::Test {
protected:
  void SetUp() override { previous = SetDialogHost(&gui); }
  void TearDown() override { SetDialogHost(previous); }
  TGuiDialogHost gui;
  TDialogHost* previous = nullptr;
};

TEST_F(GuiHost, AMessageBoxRaisedWhileLeavingAFieldOfAModalFormIsAnsweredAndTheFieldKeepsTheFocus) {
  QPointer<FormCampos> f = NewForm<FormCampos>(nullptr);
  refuseLetters(f->EditA);
  QString shown;
  bool keptFocus = false;
  QTimer::singleShot(0, [&] {  // inside the modal run
    focus(f->EditA);
    TypeText(QStringLiteral("x"));
    QTimer::singleShot(0, [&] {  // inside the box's own loop
      if (QMessageBox* box = boxOnScreen()) {
        shown = box->text();
        box->defaultButton()->click();
      }
    });
    PressKey(VK_TAB);
    QApplication::processEvents();
    keptFocus = f->ActiveControl() == f->EditA;
    f->EditA->SetText(QStringLiteral("1"));
    f->BitBtnOk->click();
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(shown, QStringLiteral("Filial inválida."));
  EXPECT_TRUE(keptFocus);
  delete f.data();
}

// A modal form belongs to the window it was opened from, and in front of a
// window that stays on top it stays on top too, for its run only.
TEST_F(GuiHost, AModalFormComesInFrontOfTheWindowItWasOpenedFrom) {
  for (const TFormStyle estilo : {fsStayOnTop, fsNormal}) {
    SCOPED_TRACE(estilo == fsStayOnTop ? "from a stay-on-top window" : "from a normal window");
    std::unique_ptr<FormCampos> origem(NewForm<FormCampos>(nullptr));
    origem->SetFormStyle(estilo);
    ShowAndActivate(origem.get());
    QPointer<FormCampos> f = NewForm<FormCampos>(nullptr);
    bool noTopo = false;
    QWindow* dono = nullptr;
    QTimer::singleShot(0, [&] {  // inside the modal run
      noTopo = f->windowFlags() & Qt::WindowStaysOnTopHint;
      dono = f->windowHandle() ? f->windowHandle()->transientParent() : nullptr;
      f->BitBtnOk->click();
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(noTopo, estilo == fsStayOnTop);
    EXPECT_EQ(dono, origem->windowHandle());
    EXPECT_FALSE(f->windowFlags() & Qt::WindowStaysOnTopHint) << "only while it runs";
    EXPECT_EQ(f->windowHandle()->transientParent(), nullptr);
    delete f.data();
  }
}

TEST_F(GuiHost, AModalFormFreedDuringItsRunEndsTheRun) {
  QPointer<FormCampos> f = NewForm<FormCampos>(nullptr);
  QTimer::singleShot(0, [&] { delete f.data(); });
  // Only reached when the run waits on after its form is gone.
  bool stuck = false;
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    stuck = true;
    QCoreApplication::exit(0);
  });
  rescue.start(5000);
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_FALSE(stuck);
  EXPECT_TRUE(f.isNull());
}

TEST(VclWindow, TheTitleIsNotAddedToTheCaptionsOfTheForms) {
  const QString displayName = QGuiApplication::applicationDisplayName();
  Application->SetTitle(QStringLiteral("K7 Retaguarda"));
  EXPECT_EQ(Application->Title(), QStringLiteral("K7 Retaguarda"));
  // The toolkit adds its display name to every window's caption.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
  std::unique_ptr<FormCampos> f(NewForm<FormCampos>(nullptr));
  f->SetText(QStringLiteral("K7 Retaguarda - MODA BELA MATRIZ"));
  EXPECT_EQ(f->Text(), QStringLiteral("K7 Retaguarda - MODA BELA MATRIZ"));
}

TEST(VclWindow, AWindowSetToTheWorkAreaFitsInItFrameIncluded) {
  std::unique_ptr<FormCampos> f(NewForm<FormCampos>(nullptr));
  ShowAndActivate(f.get());
  const QRect area = Screen->WorkAreaRect().ToQRect();
  f->SetBounds(area.left(), area.top(), area.width(), area.height());
  QApplication::processEvents();
  EXPECT_EQ(f->frameGeometry(), area);
}

}  // namespace
