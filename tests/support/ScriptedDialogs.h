#pragma once
// Drives the program's dialogs in a test. While a ScriptedDialogs lives it is
// the dialog host: every message box is recorded (text, caption, flags) and
// answered from the queue given with Answer(); every modal form runs the
// script given with OnModal() (fill its fields, press its buttons) instead
// of waiting for a user; every file dialog takes the next ChooseFile().
//
// A box, modal form or file dialog the test did not announce fails the test
// (the box gets its default answer, the form mrCancel, the file dialog is
// cancelled), and so does an announced answer or script left unused at the
// end. Destruction restores the previous host.
//
// The helpers below it send real Qt key and wheel events to the focused
// widget, as a user's keyboard would.
#include "vcl/Dialogs.h"
#include "vcl/Windows.h"
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class TForm;
class QWidget;

class ScriptedDialogs : public TDialogHost {
public:
  struct Box {
    QString text;
    QString caption;
    int flags = 0;
    int answer = 0;
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The next box gets this answer (IDOK, IDYES, IDNO...).
  ScriptedDialogs& Answer(int answer);
  // The next box must show this text, and gets this answer.
  ScriptedDialogs& Answer(const QString& text, int answer);
  // The same, and `whileShown` runs while the box is up (before it is
  // answered): the place to check what the form shows behind the message.
  ScriptedDialogs& Answer(const QString& text, int answer, std::function<void()> whileShown);
  // The next modal form runs this script; with a class name, it must be of
  // that class. The script must end the form (a button with a modal result,
  // SetModalResult, Close). When the form is gone, the window that was
  // active before it is active again, as the window manager makes it.
  ScriptedDialogs& OnModal(std::function<void(TForm&)> script);
  ScriptedDialogs& OnModal(const QString& className, std::function<void(TForm&)> script);
  // The next file dialog chooses this file (an empty name cancels it).
  ScriptedDialogs& ChooseFileName(const QString& fileName);
  // Boxes that come with no announced answer get their default answer
  // instead of failing the test.
  bool AllowUnexpected = false;

  const std::vector<Box>& Boxes() const { return boxes_; }
  QStringList Texts() const;
  // Class names of the modal forms run so far.
  const QStringList& ModalForms() const { return modalForms_; }
  const std::vector<TFileDialogRequest>& FileRequests() const { return fileRequests_; }
  void Clear();

  int MessageBox(const QString& text, const QString& caption, int flags) override;
  void RunModal(TForm& form) override;
  bool ChooseFile(TFileDialogRequest& request) override;

private:
  struct Expected {
    bool checkText = false;
    QString text;
    int answer = 0;
    std::function<void()> whileShown = {};
  };
  struct Script {
    QString className;
    std::function<void(TForm&)> run;
  };
  TDialogHost* previous_;
  std::deque<Expected> answers_;
  std::deque<Script> scripts_;
  std::deque<QString> files_;
  std::vector<Box> boxes_;
  QStringList modalForms_;
  std::vector<TFileDialogRequest> fileRequests_;
};

// Real keyboard and wheel input, sent through Qt's event delivery to the
// focused widget (or the given one), press then release.
void PressKey(WORD virtualKey, TShiftState shift = {});
void PressKey(QWidget* target, WORD virtualKey, TShiftState shift = {});
// Types text character by character.
void TypeText(const QString& text);
// One notch of the wheel over a widget: positive away from the user.
void TurnWheel(QWidget* over, int notches);
// Shows a form and gives it the focus, as the user's click on it would.
void ShowAndActivate(TForm* form);
