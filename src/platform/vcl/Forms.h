#pragma once
// Forms, the application object and the screen.
//
// A form is a top-level QWidget. Its constructor creates its controls and
// binds its handlers; OnCreate runs after the whole constructor chain, in
// AfterConstruction(), which NewForm<T>() and Application->CreateForm() call
// (a form made with plain `new` completes its creation the first time it is
// shown, or at the next turn of the event loop).
#include "vcl/Controls.h"
#include <QPointer>
#include <QWidget>
#include <QSize>

class TMainMenu;
class TMenuItem;

enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public QWidget, public TWinControl {
public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  QString ClassName() const override { return QStringLiteral("TForm"); }

  // Runs OnCreate and shows the form when it is visible at creation. Called
  // once; later calls do nothing.
  void AfterConstruction();
  bool Created() const { return created_; }

  QString Text() const override;  // the caption
  void SetText(const QString& caption) override;

  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle s);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState s);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int w);
  void SetClientHeight(int h);

  // The form's OnKeyDown/OnKeyPress see each key before the focused control.
  bool KeyPreview = false;
  // Shows the form at the end of its creation (the design-time Visible).
  bool VisibleAtCreation = false;
  // Help topic opened by F1 in the application's help file (0: none).
  int HelpContext = 0;

  // Non-modal show (also raises and activates an already visible form).
  void Show();
  void SetVisible(bool v) override;
  // Runs the form modally through the dialog host and returns its modal
  // result. A form that frees itself on close is freed after it returns
  // (at the next turn of the event loop, so the caller can still read it).
  int ShowModal();
  bool Modal() const { return modal_; }
  TModalResult ModalResult() const { return modalResult_; }
  // Setting a non-zero result on a modal form ends its modal run.
  void SetModalResult(TModalResult r);
  // Closes the form: OnCloseQuery, OnClose with caHide, then the action
  // (caFree frees it at the next turn of the event loop). A modal form gets
  // the result mrCancel instead. Closing the main form ends the program.
  void Close();
  // Frees the form at the next turn of the event loop.
  void Release();

  TWinControl* ActiveControl() const;
  // Focuses the control now when the form is shown, else when it shows.
  void SetActiveControl(TWinControl* c);
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* m);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // For dialog hosts: show the form as a modal window, and the end-of-run
  // check (a non-zero result goes through OnCloseQuery/OnClose; caNone keeps
  // the form running).
  void ShowAsModalWindow();
  bool ModalRunEnded();
  void SetModalWaker(std::function<void()> wake) { modalWake_ = std::move(wake); }

  // Called when the focus moves to a widget of this form (the OnEnter and
  // OnExit chain of the class library, in FocusChain.cpp).
  void FocusMovedTo(QWidget* now);

protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

private:
  bool closeQuery();
  TCloseAction runOnClose();
  void applyWindowFlags();
  void applyPosition();
  void attachMenu();

  bool created_ = false;
  bool destroying_ = false;
  bool modal_ = false;
  bool shownOnce_ = false;
  bool inClose_ = false;
  TModalResult modalResult_ = mrNone;
  TCloseAction modalCloseAction_ = caHide;
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDesigned;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TMainMenu* menu_ = nullptr;
  QPointer<QWidget> pendingActive_;
  std::function<void()> modalWake_;

  // The enter and exit chain (FocusChain.cpp).
  bool runExit(TWinControl* c, const QPointer<QWidget>& from);
  QWidget* currentFocus() const;
  QPointer<QWidget> focused_;  // the innermost control the chain has reached
  int focusCount_ = 0;
  bool leaving_ = false;  // a control's OnExit is running
  friend class TApplication;
};

// Creates a form and completes its creation (OnCreate, then shown when
// visible at creation).
template <class T, class... A>
T* NewForm(TComponent* owner, A&&... args) {
  T* f = new T(owner, std::forward<A>(args)...);
  f->AfterConstruction();
  return f;
}

class TApplication : public TComponent {
public:
  TApplication();
  QString ClassName() const override { return QStringLiteral("TApplication"); }

  QString Title() const;
  void SetTitle(const QString& t);
  QString HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& f) { helpFile_ = f; }
  // Opens the help file at a topic (through the operating-system layer).
  void HelpContext(int context);
  // Full path of the running program.
  QString ExeName() const;

  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* f) { mainForm_ = f; }
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    ref = new T(this);
    if (!mainForm_) mainForm_ = ref;
    ref->AfterConstruction();
  }

  // Runs pending events (timers, painting, deferred frees).
  void ProcessMessages();
  // The message loop: returns when the program is ended.
  int Run();
  // Ends the program: the message loop stops at its next turn, modal runs
  // end with mrCancel. Tests read Terminated() instead of exiting.
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ResetTerminated() { terminated_ = false; }

  // A message box through the dialog host; an empty caption is the title.
  int MessageBox(const QString& text, const QString& caption = {}, int flags = 0);
  // The box for an exception that escaped a handler (EAbort shows nothing):
  // the message, with a period added when it ends in a letter or digit,
  // captioned with the title, flags MB_OK + MB_ICONSTOP.
  void ShowException(const Exception& e);
  // Shows the exception being handled (call inside a catch block).
  void HandleException(TObject* Sender = nullptr);

  // Stay-on-top forms give way to message boxes between these two calls.
  void NormalizeTopMosts();
  void RestoreTopMosts();
  int TopMostLevel() const { return topMostLevel_; }

  bool ShowHint = true;
  // Run() shows the main form first.
  bool ShowMainForm = true;

private:
  QString title_;
  QString helpFile_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  int topMostLevel_ = 0;
};
extern TApplication* Application;

class TScreen : public TComponent {
public:
  TScreen();
  QString ClassName() const override { return QStringLiteral("TScreen"); }
  int Width() const;
  int Height() const;
  TRect WorkAreaRect() const;
  int WorkAreaLeft() const { return WorkAreaRect().Left; }
  int WorkAreaTop() const { return WorkAreaRect().Top; }
  int WorkAreaWidth() const { return WorkAreaRect().Width(); }
  int WorkAreaHeight() const { return WorkAreaRect().Height(); }
  // The mouse cursor of the whole program (crHourGlass, crSQLWait...).
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  TForm* ActiveForm() const;
  // The focused control, wherever it lies.
  TWinControl* ActiveControl() const;
  int FormCount() const;
  TForm* Forms(int i) const;
  // Pretends a screen of this size (tests of the resolution checks);
  // an empty size returns to the real screen.
  void SetSizeForTests(QSize size) { fakeSize_ = size; }

private:
  TCursor cursor_ = crDefault;
  QSize fakeSize_;
};
extern TScreen* Screen;
