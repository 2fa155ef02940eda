/*
 * Implements the dialog host for tests. Each message box, modal form and file dialog the program
 * raises takes the front of its own queue of announcements, is recorded, and is checked against
 * what was announced. A mismatch or an unannounced dialog adds a gtest failure. The free functions
 * send key presses, typed text and wheel turns through Qt's event delivery to the focused widget
 * or an active popup. They process pending events after each input, so queued work finishes before
 * the next one.
 */
#include "ScriptedDialogs.h"

#include "vcl/Forms.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
std::string s(const QString& q) { return q.toStdString(); }
}  // namespace

// The constructor installs this object as host and keeps the host it replaced, and the destructor
// restores it, so hosts nest like a stack.
ScriptedDialogs::ScriptedDialogs() { previous_ = SetDialogHost(this); }

ScriptedDialogs::~ScriptedDialogs() {
  SetDialogHost(previous_);
  // Each leftover entry adds its own failure, so three unused answers give three messages.
  for (const Expected& e : answers_)
    ADD_FAILURE() << "An announced message box never appeared" << (e.checkText ? ": \"" + s(e.text) + "\"" : std::string());
  for (const Script& sc : scripts_)
    ADD_FAILURE() << "An announced modal form never ran" << (sc.className.isEmpty() ? std::string() : ": " + s(sc.className));
  for (const QString& f : files_) ADD_FAILURE() << "An announced file choice was never asked for: \"" << s(f) << "\"";
}

ScriptedDialogs& ScriptedDialogs::Answer(int answer) {
  answers_.push_back({false, QString(), answer});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::Answer(const QString& text, int answer) {
  answers_.push_back({true, text, answer});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::Answer(const QString& text, int answer, std::function<void()> whileShown) {
  answers_.push_back({true, text, answer, std::move(whileShown)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::OnModal(std::function<void(TForm&)> script) {
  scripts_.push_back({QString(), std::move(script)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::OnModal(const QString& className, std::function<void(TForm&)> script) {
  scripts_.push_back({className, std::move(script)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ChooseFileName(const QString& fileName) {
  files_.push_back(fileName);
  return *this;
}

QStringList ScriptedDialogs::Texts() const {
  QStringList out;
  for (const Box& b : boxes_) out << b.text;
  return out;
}

void ScriptedDialogs::Clear() {
  boxes_.clear();
  modalForms_.clear();
  fileRequests_.clear();
}

int ScriptedDialogs::MessageBox(const QString& text, const QString& caption, int flags) {
  Box b{text, caption, flags, 0};
  // With no answer queued the box still gets an answer, MessageBoxDefaultAnswer for its flags, and
  // is still recorded. AllowUnexpected only silences the failure.
  if (answers_.empty()) {
    if (!AllowUnexpected)
      ADD_FAILURE() << "Unexpected message box: \"" << s(text) << "\" (caption \"" << s(caption) << "\", flags " << flags << ")";
    b.answer = MessageBoxDefaultAnswer(flags);
  } else {
    // Answers are used in the order announced. A wrong text is reported, but the announced answer
    // is still returned so the test goes on.
    const Expected e = answers_.front();
    answers_.pop_front();
    if (e.checkText && e.text != text)
      ADD_FAILURE() << "Message box shows \"" << s(text) << "\", the test expected \"" << s(e.text) << "\"";
    b.answer = e.answer;
    // whileShown runs before the box is added to boxes_, so Boxes() does not yet hold this box
    // while it runs.
    if (e.whileShown) e.whileShown();
  }
  boxes_.push_back(b);
  return b.answer;
}

namespace {
// The window active before a modal form is active again once it is gone, as
// the window manager makes it, so that the keys typed next reach it.
class RestoresActiveWindow {
public:
  RestoresActiveWindow() : before_(QApplication::activeWindow()) {}
  ~RestoresActiveWindow() {
    QApplication::processEvents();
    // Pending events run first, so an activation the window manager already restored is left
    // alone. Nothing is done when the earlier window is gone (the QPointer is null) or hidden.
    if (!before_ || !before_->isVisible() || QApplication::activeWindow() == before_) return;
    before_->activateWindow();
    QElapsedTimer t;
    t.start();
    // Waits up to 2000 ms in 20 ms rounds for the activation to arrive. If it never does, it is
    // forced with setActiveWindow.
    while (QApplication::activeWindow() != before_ && t.elapsed() < 2000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (QApplication::activeWindow() != before_) QApplication::setActiveWindow(before_);
  }
  RestoresActiveWindow(const RestoresActiveWindow&) = delete;
  RestoresActiveWindow& operator=(const RestoresActiveWindow&) = delete;

private:
  QPointer<QWidget> before_;
};
}  // namespace

void ScriptedDialogs::RunModal(TForm& form) {
  // Declared first so that its destructor runs last, after the script and any cancellation, on
  // every return path.
  const RestoresActiveWindow restores;
  // The class name is recorded before any check, so ModalForms() also lists unexpected and
  // mismatched forms.
  modalForms_ << form.ClassName();
  // The script may destroy the form. The guard then turns null and the checks below are skipped.
  QPointer<TForm> guard(&form);
  if (scripts_.empty()) {
    ADD_FAILURE() << "Unexpected modal form: " << s(form.ClassName());
    form.SetModalResult(mrCancel);
    form.ModalRunEnded();
    return;
  }
  Script sc = std::move(scripts_.front());
  scripts_.pop_front();
  // An empty class name accepts any form. A wrong class is reported, but the script still runs on
  // that form.
  if (!sc.className.isEmpty() && sc.className != form.ClassName())
    ADD_FAILURE() << "Modal form " << s(form.ClassName()) << " ran where the test expected " << s(sc.className);
  // Shown as the user would see it, so focus and keys work inside the script.
  form.ShowAsModalWindow();
  sc.run(form);
  if (!guard) return;
  // A form the script already ended is left as it is. Otherwise the failure is reported and the
  // run is given mrCancel.
  if (guard->ModalRunEnded()) return;
  ADD_FAILURE() << "The test's script left the modal form " << s(guard->ClassName()) << " running";
  guard->SetModalResult(mrCancel);
  if (!guard->ModalRunEnded()) {
    // Its close handler refuses to close: end the run anyway.
    guard->SetModalResult(mrCancel);
  }
}

bool ScriptedDialogs::ChooseFile(TFileDialogRequest& request) {
  // Every request is recorded, including unexpected and cancelled ones.
  fileRequests_.push_back(request);
  if (files_.empty()) {
    ADD_FAILURE() << "Unexpected file dialog: \"" << s(request.title) << "\"";
    return false;
  }
  const QString f = files_.front();
  files_.pop_front();
  // An announced empty name means cancel, and the request's fileName is left untouched.
  if (f.isEmpty()) return false;
  request.fileName = f;
  return true;
}

// ---- keys and wheel ----

namespace {
QWidget* keyTarget() {
  // An open popup takes keys ahead of the focused widget, through its own focused child when it
  // has one.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QPointer<QWidget> t = target;
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  // t is a QPointer, so if the press destroys the target the release goes to the new focus or is
  // dropped.
  QApplication::sendEvent(t, &press);
  // The release goes where the focus is now (a Tab has moved it).
  QWidget* after = keyTarget();
  if (!after) after = t;
  if (!after) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(after, &release);
  // What a key leaves queued (an item editor's commit) runs before the next one.
  QApplication::processEvents();
}
}  // namespace

void PressKey(QWidget* target, WORD virtualKey, TShiftState shift) {
  if (!target) {
    ADD_FAILURE() << "No widget has the focus to receive key " << virtualKey;
    return;
  }
  const TQtKey k = QtKeyOf(virtualKey, shift);
  sendKey(target, k.key, k.modifiers, k.text);
}

void PressKey(WORD virtualKey, TShiftState shift) { PressKey(keyTarget(), virtualKey, shift); }

void TypeText(const QString& text) {
  for (QChar c : text) {
    QWidget* t = keyTarget();
    if (!t) {
      ADD_FAILURE() << "No widget has the focus to receive typed text";
      return;
    }
    // Example: 'a' sends key 'A' with no modifier and text "a", while 'A' sends key 'A' with Shift
    // and text "A". A character without case goes as its own code with no modifier.
    int key = c.toUpper().unicode();
    Qt::KeyboardModifiers mods;
    if (c.isUpper()) mods |= Qt::ShiftModifier;
    sendKey(t, key, mods, QString(c));
  }
}

void TurnWheel(QWidget* over, int notches) {
  // One counter is shared by all calls, so each wheel event gets a later timestamp than the one
  // before.
  static quint64 clock = 1;
  const QPointF local(over->width() / 2.0, over->height() / 2.0);
  // Each notch is 120 angle units, and the event is placed at the widget's centre. Example:
  // notches = -2 gives a delta of -240, toward the user.
  QWheelEvent ev(local, over->mapToGlobal(local), QPoint(0, 0), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  ev.setTimestamp(clock++);
  QApplication::sendEvent(over, &ev);
  QApplication::processEvents();
}

void ShowAndActivate(TForm* form) {
  form->Show();
  form->activateWindow();
  QElapsedTimer t;
  t.start();
  while (QApplication::activeWindow() != form && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (QApplication::activeWindow() != form) QApplication::setActiveWindow(form);
}
