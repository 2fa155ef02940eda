// The dialog host: the GUI host's boxes for the flags the program uses, and
// the scripted host tests rely on.
#include "ScriptedDialogs.h"
#include "vcl/VCL.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Drives the real GUI host once per flag value in the table. It reads the box from inside the
// box's own modal loop, because MessageBox returns only after the box is answered.
TEST(VclDialogs, TheGuiHostShowsTheButtonsIconAndDefaultOfTheFlags) {
  struct Case {
    int flags;
    QStringList buttons;
    QMessageBox::Icon icon;
    QString defaultButton;
    // This is the value MessageBox must return when the default button is clicked, which is how
    // the timer answers every box.
    int answer;  // of the default button
  };
  const QStringList ok{"OK"}, yesNo{"Sim", "Não"};
  // 36 and 292 differ only by 256, and the table expects that to move the default from Sim to Não.
  // 52 and 20 keep the yes/no pair and change only the icon.
  const Case cases[] = {
      {0, ok, QMessageBox::NoIcon, "OK", IDOK},
      {16, ok, QMessageBox::Critical, "OK", IDOK},
      {48, ok, QMessageBox::Warning, "OK", IDOK},
      {64, ok, QMessageBox::Information, "OK", IDOK},
      {36, yesNo, QMessageBox::Question, "Sim", IDYES},
      {292, yesNo, QMessageBox::Question, "Não", IDNO},
      {52, yesNo, QMessageBox::Warning, "Sim", IDYES},
      {20, yesNo, QMessageBox::Critical, "Sim", IDYES},
  };
  TGuiDialogHost gui;
  for (const Case& c : cases) {
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString def, title, text;
    bool onTop = false;
    // Look at the box while it waits, then press Enter on it.
    QTimer::singleShot(0, [&] {
      // A zero-interval timer fires once the box's nested loop turns, so the active modal widget
      // at that moment is the box itself.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      icon = box->icon();
      def = box->defaultButton() ? box->defaultButton()->text() : QString();
      title = box->windowTitle();
      text = box->text();
      onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
      // Clicking the default button closes the box, and its answer is what c.answer is checked
      // against.
      box->defaultButton()->click();
    });
    const int answer = gui.MessageBox(QStringLiteral("Texto\nem duas linhas"), QStringLiteral("K7 - Aviso do Sistema"), c.flags);
    // Sorting both lists makes the check ignore the order in which the box lists its buttons.
    buttons.sort();
    QStringList expected = c.buttons;
    expected.sort();
    EXPECT_EQ(buttons, expected) << c.flags;
    EXPECT_EQ(icon, c.icon) << c.flags;
    EXPECT_EQ(def, c.defaultButton) << c.flags;
    EXPECT_EQ(answer, c.answer) << c.flags;
    EXPECT_EQ(title, QStringLiteral("K7 - Aviso do Sistema"));
    EXPECT_EQ(text, QStringLiteral("Texto\nem duas linhas"));
    EXPECT_TRUE(onTop) << "never behind the stay-on-top forms";
  }
}

// The scripted host makes itself the current host while it lives. Answer calls queue replies,
// either for any box or only for a box with the given text, and they chain.
TEST(VclDialogs, TheScriptedHostRecordsAndAnswersFromItsQueue) {
  ScriptedDialogs dialogs;
  dialogs.Answer(IDYES).Answer(QStringLiteral("Segunda"), IDNO);
  // Application->MessageBox and the free MessageBox both reach the same scripted host.
  EXPECT_EQ(Application->MessageBox(QStringLiteral("Primeira"), QStringLiteral("K7"), 36), IDYES);
  EXPECT_EQ(MessageBox(QStringLiteral("Segunda"), QStringLiteral("K7"), 292), IDNO);
  ASSERT_EQ(dialogs.Boxes().size(), 2u);
  // Boxes() records every box shown, in order, with its flags, and Texts() lists just their texts.
  EXPECT_EQ(dialogs.Boxes()[1].flags, 292);
  EXPECT_EQ(dialogs.Texts(), (QStringList{"Primeira", "Segunda"}));
  // Boxes go back to the previous host when the scripted one ends.
  TDialogHost* inner = nullptr;
  {
    // While it lives, the nested host replaces the outer one, and inner records what DialogHost()
    // returned then.
    ScriptedDialogs nested;
    inner = DialogHost();
  }
  // Destroying the nested host puts the outer one back, so hosts restore the one they replaced.
  EXPECT_EQ(DialogHost(), &dialogs);
  EXPECT_NE(inner, &dialogs);
}

// Each block owns its scripted host, so every expected failure comes from that host: either at the
// wrong box, or at its destruction for an answer nobody used.
TEST(VclDialogs, AnUnexpectedBoxOrFormOrAnUnusedAnswerFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        MessageBox(QStringLiteral("Inesperada"), QStringLiteral("K7"), 0);
      },
      "Unexpected message box: \"Inesperada\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        d.Answer(QStringLiteral("Esperada"), IDOK);
        MessageBox(QStringLiteral("Outra"), QStringLiteral("K7"), 0);
      },
      "the test expected \"Esperada\"");
  // No box ever consumed the queued answer, so the host reports it when it is destroyed at the end
  // of the block.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        d.Answer(IDOK);
      },
      "never appeared");
  // This is declared outside the block so the value ShowModal returned can still be checked after
  // the expected failure.
  int result = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
        result = f->ShowModal();
      },
      "Unexpected modal form: TForm");
  // An unexpected modal form is not left running: its run ends with mrCancel.
  EXPECT_EQ(result, mrCancel);
}

TEST(VclDialogs, FileDialogsAndTheEndOfTheProgramGoThroughTestHooks) {
  ScriptedDialogs dialogs;
  TOpenDialog open(nullptr);
  open.Filter = QStringLiteral("XML|*.xml");
  // Each ChooseFileName queues one reply for the next file dialog, and the empty name makes
  // Execute return false.
  dialogs.ChooseFileName(QStringLiteral("/tmp/nota.xml")).ChooseFileName(QString());
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, QStringLiteral("/tmp/nota.xml"));
  EXPECT_FALSE(open.Execute());
  // FileRequests records what each dialog asked for, including its filter exactly as set.
  EXPECT_EQ(dialogs.FileRequests().front().filter, QStringLiteral("XML|*.xml"));

  // Terminate during a modal run ends it with mrCancel; the test sees the flag.
  std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
  // Registered without a class name, this handler runs for the plain TForm below.
  dialogs.OnModal([](TForm&) { Application->Terminate(); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_TRUE(Application->Terminated());
  // Terminated stays set until it is reset, so it is cleared here to keep later tests from seeing
  // it.
  Application->ResetTerminated();
}

}  // namespace
