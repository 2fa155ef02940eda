#include "vcl/Forms.h"

#include <QPointer>

#include "os/Paths.h"
#include "os/Shell.h"
#include "vcl/Dialogs.h"
#include "vcl/Internal.h"
#include "vcl/Menus.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TApplication* Application = new TApplication;
TScreen* Screen = new TScreen;

void HandleEventException() { Application->HandleException(nullptr); }

// ---- TForm ----

namespace {
// Set on a modal form that stays on top only for its run, over a window that
// stays on top.
constexpr const char* kNoTopoNaExecucao = "k7NoTopoNaExecucao";
// Set on a form during its modal run: a dialog to the window manager, which
// then keeps it in front of the window it is transient for (the toolkit
// tells the window manager whom a window belongs to only for dialogs).
constexpr const char* kDialogoNaExecucao = "k7DialogoNaExecucao";
}  // namespace

TForm::TForm(TComponent* owner) : QWidget(nullptr, Qt::Window), TWinControl(owner, this) {
  vcl_internal::RegisterForm(this);
  setFocusPolicy(Qt::NoFocus);
  // A form made with plain `new` completes its creation at the next turn of
  // the event loop (when nobody called AfterConstruction before).
  QMetaObject::invokeMethod(
      this, [this] { AfterConstruction(); }, Qt::QueuedConnection);
}

TForm::~TForm() {
  destroying_ = true;
  // Freed during its own modal run: the run must not wait for it.
  if (modal_ && modalWake_) {
    auto wake = std::move(modalWake_);
    modalWake_ = nullptr;
    wake();
  }
  vcl_internal::UnregisterForm(this);
  if (Application->MainForm() == this) Application->SetMainForm(nullptr);
  // Free the components while the form is still whole: their Qt children
  // go with them, and no handler of a half-destroyed form can run.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

void TForm::AfterConstruction() {
  if (created_) return;
  created_ = true;
  FireEvent(OnCreate, static_cast<TObject*>(this));
  if (VisibleAtCreation && !modal_) Show();
}

QString TForm::Text() const { return windowTitle(); }
void TForm::SetText(const QString& caption) { setWindowTitle(caption); }

void TForm::SetFormStyle(TFormStyle s) {
  formStyle_ = s;
  applyWindowFlags();
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
  borderStyle_ = s;
  applyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  applyWindowFlags();
}

void TForm::applyWindowFlags() {
  const bool dialogo = property(kDialogoNaExecucao).toBool();
  Qt::WindowFlags f = dialogo ? Qt::Dialog : Qt::Window;
  if (borderStyle_ == bsNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_.Contains(biSystemMenu)) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // During a modal run neither minimise nor maximise: the window it came
    // from waits for it, and either would only hide that window or cover it.
    if (borderIcons_.Contains(biMinimize) && !dialogo) f |= Qt::WindowMinimizeButtonHint;
    if (borderIcons_.Contains(biMaximize) && (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) && !dialogo)
      f |= Qt::WindowMaximizeButtonHint;
    if (borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow)
      f |= Qt::MSWindowsFixedSizeDialogHint;
  }
  if (formStyle_ == fsStayOnTop || property(kNoTopoNaExecucao).toBool()) f |= Qt::WindowStaysOnTopHint;
  if (f == windowFlags()) return;
  const bool wasVisible = isVisible();
  const bool wasActive = wasVisible && isActiveWindow();
  const QPointer<QWidget> focus = focusWidget();
  setWindowFlags(f);  // hides the window
  if (!wasVisible) return;
  QWidget::show();
  // Shown again with its new flags: the window the user was in stays the
  // active one, with the focus where it was.
  if (!wasActive) return;
  activateWindow();
  QApplication::setActiveWindow(this);
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

TWindowState TForm::WindowState() const {
  if (isMinimized()) return wsMinimized;
  if (isMaximized()) return wsMaximized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState s) {
  Qt::WindowStates st = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (s == wsMinimized) st |= Qt::WindowMinimized;
  if (s == wsMaximized) st |= Qt::WindowMaximized;
  setWindowState(st);
}

int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }
void TForm::SetClientWidth(int w) { resize(w, height()); }
void TForm::SetClientHeight(int h) { resize(width(), h); }

void TForm::applyPosition() {
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  QRect area;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter: {
      const TRect r = Screen->WorkAreaRect();
      area = r.ToQRect();
      break;
    }
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TForm* ref = nullptr;
      if (position_ == poOwnerFormCenter) ref = dynamic_cast<TForm*>(Owner());
      if (!ref) ref = Application->MainForm();
      if (ref && ref != this && ref->isVisible()) area = ref->geometry();
      else area = Screen->WorkAreaRect().ToQRect();
      break;
    }
    default: return;
  }
  move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

namespace {
// The menu bar keeps the desktop's own colours whatever the window's colour
// (a dark background colour would leave its black text unreadable).
void keepMenuColours(QWidget* bar) {
  const QPalette app = QApplication::palette(bar);
  QPalette pal = bar->palette();
  for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText, QPalette::Base,
                    QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      pal.setColor(group, role, app.color(group, role));
  bar->setPalette(pal);
  bar->setAutoFillBackground(true);
}
}  // namespace

void TForm::attachMenu() {
  if (!menu_ || !menu_->MenuBar()) return;
  keepMenuColours(menu_->MenuBar());
  if (QLayout* l = layout()) {
    if (l->menuBar() != menu_->MenuBar()) l->setMenuBar(menu_->MenuBar());
  } else if (menu_->MenuBar()->parentWidget() != this) {
    menu_->MenuBar()->setParent(this);
  }
}

void TForm::SetMenu(TMainMenu* m) {
  menu_ = m;
  attachMenu();
}

namespace {
bool fixedBorder(TFormBorderStyle s) { return s == bsSingle || s == bsDialog || s == bsToolWindow; }

// Raising a window means nothing to the headless platform of the tests (it
// only complains).
void raiseWindow(QWidget* w) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
}
}  // namespace

void TForm::Show() {
  if (!created_) AfterConstruction();
  SetVisible(true);
  raiseWindow(this);
  activateWindow();
}

void TForm::SetVisible(bool v) {
  if (v) {
    if (!created_) AfterConstruction();
    if (isVisible()) return;
    attachMenu();
    if (fixedBorder(borderStyle_)) {
      if (!testAttribute(Qt::WA_Resized)) adjustSize();
      // At least the size its layout asks for, up to the work area: a window
      // sized by its layout's minimum leaves a list two rows.
      const QSize area(Screen->WorkAreaWidth(), Screen->WorkAreaHeight());
      if (!shownOnce_ && layout() && !area.isEmpty()) resize(size().expandedTo(sizeHint().boundedTo(area)));
      setFixedSize(size().expandedTo(minimumSizeHint()));
    }
    if (!shownOnce_) applyPosition();  // placed with its final size
    QWidget::setVisible(true);
  } else {
    QWidget::setVisible(false);
  }
}

void TForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  shownOnce_ = true;
  FireEvent(OnShow, static_cast<TObject*>(this));
  if (pendingActive_) {
    QWidget* w = pendingActive_;
    pendingActive_ = nullptr;
    w->setFocus(Qt::OtherFocusReason);
  }
}

void TForm::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (!destroying_) FireEvent(OnHide, static_cast<TObject*>(this));
}

void TForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!destroying_) FireEvent(OnResize, static_cast<TObject*>(this));
}

void TForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !destroying_) {
    if (isActiveWindow())
      FireEvent(OnActivate, static_cast<TObject*>(this));
    else
      FireEvent(OnDeactivate, static_cast<TObject*>(this));
  }
}

// A window the user cannot resize still never squeezes its controls below
// the room they need: when a panel shown later needs more, it grows to hold
// it (and stays that size).
bool TForm::event(QEvent* e) {
  const bool r = QWidget::event(e);
  if (e->type() == QEvent::LayoutRequest && fixedBorder(borderStyle_) && minimumSize() == maximumSize()) {
    const QSize needed = size().expandedTo(minimumSizeHint());
    if (needed != size()) setFixedSize(needed);
  }
  return r;
}

bool TForm::closeQuery() {
  bool canClose = true;
  if (!FireEvent(OnCloseQuery, static_cast<TObject*>(this), canClose)) return false;
  return canClose;
}

TCloseAction TForm::runOnClose() {
  TCloseAction action = caHide;
  if (!FireEvent(OnClose, static_cast<TObject*>(this), action)) return caNone;
  return action;
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (inClose_) return;
  inClose_ = true;
  const bool can = closeQuery();
  const TCloseAction action = can ? runOnClose() : caNone;
  inClose_ = false;
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: SetVisible(false); break;
    case caMinimize: setWindowState(windowState() | Qt::WindowMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TForm::Release() {
  QWidget::setVisible(false);
  deleteLater();
}

void TForm::closeEvent(QCloseEvent* e) {
  // The window's close button, or Qt closing windows: the form decides.
  e->ignore();
  if (!destroying_) Close();
}

int TForm::ShowModal() {
  if (!created_) {
    modal_ = true;  // keep AfterConstruction from showing it non-modally
    AfterConstruction();
  }
  if (isVisible()) QWidget::setVisible(false);
  modal_ = true;
  modalResult_ = mrNone;
  modalCloseAction_ = caHide;
  QPointer<TForm> self(this);
  DialogHost()->RunModal(*this);
  if (!self) return mrCancel;
  modal_ = false;
  modalWake_ = nullptr;
  QWidget::setVisible(false);
  setWindowModality(Qt::NonModal);
  if (windowHandle()) windowHandle()->setTransientParent(nullptr);
  setProperty(kNoTopoNaExecucao, false);
  setProperty(kDialogoNaExecucao, false);
  applyWindowFlags();
  const int r = modalResult_;
  if (modalCloseAction_ == caFree) Release();
  return r;
}

QWidget* vcl_internal::JanelaDeOrigem(const QWidget* dialogo) {
  // The modal window in its run first: the window manager may not have
  // made it the active one yet, and no other window can be while it runs.
  for (QWidget* ativa : {QApplication::activeModalWidget(), QApplication::activeWindow()})
    if (ativa && ativa != dialogo && ativa->isVisible()) return ativa;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != dialogo && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) return w;
  return nullptr;
}

namespace {
// The window a modal form is opened from: the form that owns it, else the
// window any dialog would belong to.
QWidget* janelaDeOrigem(TForm* modal) {
  if (auto* dono = dynamic_cast<TForm*>(modal->Owner()); dono && dono != modal && dono->isVisible()) return dono;
  return vcl_internal::JanelaDeOrigem(modal);
}
}  // namespace

// The modal window belongs to the window it was opened from (the window
// manager keeps it in front of that one) and, opened from a window that stays
// on top, stays on top itself while it runs.
void TForm::ShowAsModalWindow() {
  QWidget* origem = janelaDeOrigem(this);
  if (origem && (origem->windowFlags() & Qt::WindowStaysOnTopHint) && !(windowFlags() & Qt::WindowStaysOnTopHint))
    setProperty(kNoTopoNaExecucao, true);
  // A window shown before (a form visible at creation) is made anew: the
  // window manager reads a window's kind and owner when it first maps it,
  // and a window unmapped and mapped again at once may keep what it read.
  if (!property(kDialogoNaExecucao).toBool() && testAttribute(Qt::WA_WState_Created)) destroy();
  setProperty(kDialogoNaExecucao, true);
  applyWindowFlags();
  setWindowModality(Qt::ApplicationModal);
  create();
  if (windowHandle()) windowHandle()->setTransientParent(origem ? origem->window()->windowHandle() : nullptr);
  SetVisible(true);
  raiseWindow(this);
  activateWindow();
}

bool TForm::ModalRunEnded() {
  if (Application->Terminated()) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return true;
  }
  if (modalResult_ == mrNone) return false;
  const bool can = closeQuery();
  const TCloseAction action = can ? runOnClose() : caNone;
  if (action == caNone) {
    modalResult_ = mrNone;
    return false;
  }
  modalCloseAction_ = action;
  return true;
}

void TForm::SetModalResult(TModalResult r) {
  modalResult_ = r;
  if (modal_ && r != mrNone && modalWake_) modalWake_();
}

TWinControl* TForm::ActiveControl() const {
  QWidget* f = focusWidget();
  if (!f) return nullptr;
  TControl* c = TControl::FromWidget(f);
  if (c == static_cast<const TControl*>(this)) return nullptr;
  return dynamic_cast<TWinControl*>(c);
}

void TForm::SetActiveControl(TWinControl* c) {
  if (!c) return;
  if (isVisible())
    c->SetFocus();
  else
    pendingActive_ = c->Widget();
}

// ---- TApplication ----

TApplication::TApplication() : TComponent(nullptr) { Name = QStringLiteral("Application"); }

// The title is the program's own: handing it to the toolkit as the display
// name would make it append the name to every window caption.
QString TApplication::Title() const { return title_.isNull() ? QCoreApplication::applicationName() : title_; }

void TApplication::SetTitle(const QString& t) { title_ = t; }

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

void TApplication::HelpContext(int /*context*/) {
  // The help file is opened as a whole: the desktop has no topic viewer.
  if (helpFile_.isEmpty()) return;
  const QString path = os::LocalPath(helpFile_);
  if (QFileInfo::exists(path)) os::OpenDocument(path);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int TApplication::Run() {
  if (terminated_) return 0;
  if (mainForm_ && ShowMainForm && !mainForm_->isVisible()) mainForm_->Show();
  const int rc = QApplication::exec();
  // The program ends: free every form (and whatever else it owns).
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  return rc;
}

void TApplication::Terminate() {
  terminated_ = true;
  if (qApp) QCoreApplication::quit();
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags) {
  return DialogHost()->MessageBox(text, caption.isNull() ? Title() : caption, flags);
}

void TApplication::ShowException(const Exception& e) {
  if (dynamic_cast<const EAbort*>(&e)) return;
  QString msg = e.Message;
  if (!msg.isEmpty() && msg.back() > QLatin1Char('.')) msg += QLatin1Char('.');
  QString title = Title();
  if (title.isEmpty()) title = QFileInfo(ExeName()).completeBaseName();
  MessageBox(msg, title, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject* /*Sender*/) {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(QString::fromLocal8Bit(e.what())));
  } catch (...) {
    ShowException(Exception(QStringLiteral("Erro inesperado")));
  }
}

void TApplication::NormalizeTopMosts() { ++topMostLevel_; }

void TApplication::RestoreTopMosts() {
  if (topMostLevel_ > 0) --topMostLevel_;
}

// ---- TScreen ----

TScreen::TScreen() : TComponent(nullptr) { Name = QStringLiteral("Screen"); }

int TScreen::Width() const {
  if (fakeSize_.isValid()) return fakeSize_.width();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
  if (fakeSize_.isValid()) return fakeSize_.height();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

TRect TScreen::WorkAreaRect() const {
  if (fakeSize_.isValid()) return TRect(0, 0, fakeSize_.width(), fakeSize_.height());
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? TRect(s->availableGeometry()) : TRect();
}

void TScreen::SetCursor(TCursor c) {
  if (c == cursor_) return;
  cursor_ = c;
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  switch (c) {
    case crDefault: break;
    case crHourGlass:
    case crSQLWait: QApplication::setOverrideCursor(Qt::WaitCursor); break;
    case crHandPoint: QApplication::setOverrideCursor(Qt::PointingHandCursor); break;
    case crIBeam: QApplication::setOverrideCursor(Qt::IBeamCursor); break;
    default: QApplication::setOverrideCursor(Qt::ArrowCursor); break;
  }
}

TForm* TScreen::ActiveForm() const { return vcl_internal::FormOfWidget(QApplication::activeWindow()); }

TWinControl* TScreen::ActiveControl() const {
  QWidget* w = QApplication::focusWidget();
  if (QWidget* popup = QApplication::activePopupWidget()) w = popup->focusWidget() ? popup->focusWidget() : popup;
  if (!w) return nullptr;
  TControl* c = TControl::FromWidget(w);
  if (dynamic_cast<TForm*>(c)) return nullptr;
  return dynamic_cast<TWinControl*>(c);
}

int TScreen::FormCount() const { return static_cast<int>(vcl_internal::AllForms().size()); }

TForm* TScreen::Forms(int i) const { return vcl_internal::AllForms().at(i); }
