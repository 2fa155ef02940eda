// The text and button controls: label, edits (with an edit mask), memo,
// push button, check box, radio button and group box. The list controls are
// in StdLists.cpp.
#include "vcl/StdCtrls.h"

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Internal.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

using vcl_internal::ApplyCharCase;

namespace {
// Any button other than right or middle, including none, reads as mbLeft.
TMouseButton mouseButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return mbRight;
  if (b == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}
// Held buttons come from buttons(), which on a release no longer includes the released button, so
// OnMouseUp's shift state lacks it.
TShiftState mouseShift(const QMouseEvent* e) {
  TShiftState s = ShiftStateOf(e->modifiers());
  if (e->buttons() & Qt::LeftButton) s << ssLeft;
  if (e->buttons() & Qt::RightButton) s << ssRight;
  if (e->buttons() & Qt::MiddleButton) s << ssMiddle;
  return s;
}
void fireMouse(TControl* c, const TMouseEvent& handler, QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FireEvent(handler, static_cast<TObject*>(c), mouseButtonOf(e->button()), mouseShift(e), p.x(), p.y());
}
// Every alignment is centred vertically; taLeftJustify and any value not listed align left.
Qt::Alignment qtAlign(TAlignment a) {
  switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

QString vcl_internal::ApplyCharCase(const QString& s, TEditCharCase c) {
  if (c == ecUpperCase) return s.toUpper();
  if (c == ecLowerCase) return s.toLower();
  return s;
}

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : QLabel(ParentWidgetFor(owner)), TGraphicControl(owner, this) {
  // Plain text, so a caption containing '<' is shown as written rather than read as rich text.
  setTextFormat(Qt::PlainText);
  setAlignment(qtAlign(taLeftJustify));
}

void TLabel::SetText(const QString& caption) {
  caption_ = caption;
  setText(caption);
}

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  setAlignment(qtAlign(a));
}

void TLabel::mousePressEvent(QMouseEvent* e) {
  fireMouse(this, OnMouseDown, e);
  e->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* e) {
  fireMouse(this, OnMouseUp, e);
  // OnClick needs a left release inside the label, so pressing and then dragging off it gives no
  // click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FireEvent(OnClick, static_cast<TObject*>(this));
  e->accept();
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  FireEvent(OnDblClick, static_cast<TObject*>(this));
  e->accept();
}

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent* owner) : QLineEdit(ParentWidgetFor(owner)), TWinControl(owner, this) {
  // SetText raises settingText_ and calls TextChanged itself, so without the guard this handler
  // would fire OnChange a second time. Here the change comes from the widget, so a throwing
  // handler goes to HandleEventException instead of propagating into Qt.
  QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
    if (settingText_) return;
    try {
      TextChanged();
    } catch (...) {
      HandleEventException();
    }
  });
  // textEdited comes only from the user's edits, never from setText, so the case conversion in
  // onEdited does not run on text set by code.
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { onEdited(t); });
}

QString TCustomEdit::Text() const { return text(); }

void TCustomEdit::SetText(const QString& t) {
  const QString before = Text();
  // An upper-case edit holds upper-case text however it is set.
  const QString text = ApplyCharCase(t, charCase_);
  // The same text again changes nothing the user sees in an edit that is not
  // being typed in; laying the text out again is most of what a data-bound
  // form does on each move, for every field whose value did not change.
  if (text == before && !hasFocus() && !isModified() && inputMask().isEmpty()) return;
  // The guard keeps the signal handler quiet, and the check after it fires OnChange once, only
  // when the text differs. For example, setting "abc" over "abc" while focused reaches setText yet
  // fires nothing.
  settingText_ = true;
  setText(text);
  settingText_ = false;
  if (Text() != before) TextChanged();
}

void TCustomEdit::TextChanged() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::onEdited(const QString& t) {
  // Pasted text follows the character case too (typed keys are converted
  // as they come).
  const QString c = ApplyCharCase(t, charCase_);
  if (c == t) return;
  // setText puts the cursor at the end, so its old position is restored after the converted text
  // goes in.
  const int pos = cursorPosition();
  setText(c);
  setCursorPosition(pos);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
  charCase_ = c;
  const QString t = ApplyCharCase(text(), c);
  // Goes through SetText so that OnChange fires for the converted text.
  if (t != text()) SetText(t);
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = n;
  // Setting the limit sets the text again (cutting it): only when it changes.
  const int limite = n > 0 ? n : 32767;
  if (maxLength() != limite) setMaxLength(limite);
}

void TCustomEdit::SetPasswordChar(QChar c) {
  passwordChar_ = c;
  // Any non-null character switches to password echo; the glyph drawn is the style's, not c.
  setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TCustomEdit::SetAlignment(TAlignment a) {
  alignment_ = a;
  setAlignment(qtAlign(a));
}

int TCustomEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TCustomEdit::SetSelStart(int pos) { setCursorPosition(pos); }

int TCustomEdit::SelLength() const { return static_cast<int>(selectedText().size()); }

// The selection runs from the cursor: with the cursor at 3 and len 2 it covers positions 3 and 4,
// and a negative len selects backwards.
void TCustomEdit::SetSelLength(int len) {
  const int start = cursorPosition();
  setSelection(start, len);
}

void TCustomEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Only keyboard entry selects all; a click, the window becoming active or a popup closing leave
  // the cursor where it was.
  if (AutoSelect && e->reason() != Qt::MouseFocusReason && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
    selectAll();
}

void TCustomEdit::keyPressEvent(QKeyEvent* e) {
  if (ColaComoNumero() && e->matches(QKeySequence::Paste)) {
    cola(QClipboard::Clipboard);
    e->accept();
    return;
  }
  // Typed keys are case-converted here. A new event carries the converted text with the same key
  // code, and its acceptance is copied back so that an ignored key still reaches the parent.
  if (charCase_ != ecNormal && !e->text().isEmpty()) {
    const QString t = ApplyCharCase(e->text(), charCase_);
    if (t != e->text()) {
      QKeyEvent converted(e->type(), e->key(), e->modifiers(), t, e->isAutoRepeat(), ushort(e->count()));
      QLineEdit::keyPressEvent(&converted);
      e->setAccepted(converted.isAccepted());
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TCustomEdit::contextMenuEvent(QContextMenuEvent* e) {
  if (!ColaComoNumero()) {
    QLineEdit::contextMenuEvent(e);
    return;
  }
  MenuComColarProprio(this, e->globalPos(), [this] { cola(QClipboard::Clipboard); });
}

void TCustomEdit::cola(QClipboard::Mode modo) {
  ColaFigura(this, modo, [this](const QString& texto) { return TextoColado(texto); });
}

void ColaFigura(QLineEdit* edit, QClipboard::Mode modo, const TLeituraColada& leitura) {
  // A read-only edit or an empty clipboard does nothing. A refused text is reported with at most
  // its first 40 characters, trimmed, and insert replaces any selection.
  if (edit->isReadOnly()) return;
  const QString texto = QApplication::clipboard()->text(modo);
  if (texto.isEmpty()) return;
  const std::optional<QString> figura = leitura(texto);
  if (!figura) {
    ShowMessage(QStringLiteral("O texto colado não é um número: \"%1\"").arg(texto.trimmed().left(40)));
    return;
  }
  edit->insert(*figura);
}

void MenuComColarProprio(QLineEdit* edit, const QPoint& posicao, const std::function<void()>& cola) {
  QMenu* menu = edit->createStandardContextMenu();
  // The toolkit's "Colar" is the entry that shows the paste shortcut.
  const QString atalho = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  // The paste entry is found by its suffix, a tab and the paste shortcut such as "\tCtrl+V". Its
  // connections to the edit are dropped and cola is connected with the edit as context, so the
  // entry no longer pastes the toolkit's way.
  for (QAction* colar : menu->actions()) {
    if (!colar->text().endsWith(atalho)) continue;
    QObject::disconnect(colar, &QAction::triggered, edit, nullptr);
    QObject::connect(colar, &QAction::triggered, edit, cola);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(posicao);
}

bool DigitaSeparadorDoTeclado(QKeyEvent* e, const std::function<void(QKeyEvent*)>& digita) {
  // Only the keypad's point or comma key qualifies. When the key has no text or already types the
  // separator, returning false lets the caller handle it as usual. For example, with ',' as the
  // separator, a keypad '.' is handed on as Key_Comma with the text ",".
  if (!(e->modifiers() & Qt::KeypadModifier) || (e->key() != Qt::Key_Period && e->key() != Qt::Key_Comma)) return false;
  const QString separador(FormatSettings.DecimalSeparator);
  if (e->text().isEmpty() || e->text() == separador) return false;
  QKeyEvent tecla(e->type(), Qt::Key_Comma, e->modifiers(), separador, e->isAutoRepeat(), ushort(e->count()));
  digita(&tecla);
  e->setAccepted(tecla.isAccepted());
  return true;
}

void TCustomEdit::mousePressEvent(QMouseEvent* e) {
  fireMouse(this, OnMouseDown, e);
  QLineEdit::mousePressEvent(e);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* e) {
  // Middle-click pasting applies only where the clipboard has a selection mode and the release is
  // inside the edit; otherwise the base class handles the release. OnMouseUp and OnClick follow
  // either way.
  const bool colaSelecao = e->button() == Qt::MiddleButton && ColaComoNumero() &&
                           QApplication::clipboard()->supportsSelection() && rect().contains(e->position().toPoint());
  if (colaSelecao)
    cola(QClipboard::Selection);
  else
    QLineEdit::mouseReleaseEvent(e);
  fireMouse(this, OnMouseUp, e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FireEvent(OnClick, static_cast<TObject*>(this));
}

void TCustomEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  FireEvent(OnDblClick, static_cast<TObject*>(this));
}

// ---- TMaskEdit ----

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TMaskEdit::SetEditMask(const QString& mask) {
  editMask_ = mask;
  const QStringList parts = mask.split(QLatin1Char(';'));
  QString body = parts.value(0);
  // Literals are kept unless the second part is exactly "0" once spaces are trimmed, and a missing
  // or empty third part blanks with '_'. For example, "99.999.99;1;_" gives the body "99.999.99",
  // keeps literals and blanks with '_'.
  saveLiterals_ = parts.size() < 2 || parts.value(1).trimmed() != QLatin1String("0");
  blank_ = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2].at(0) : QLatin1Char('_');
  // An empty body removes any mask.
  if (body.isEmpty()) {
    setInputMask(QString());
    return;
  }
  // The class library's mask characters written as Qt's.
  static const QString qtSpecial = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{}");
  QString q;
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    switch (c.unicode()) {
      case '!': break;  // leading blanks: no equivalent needed
      // The digit codes swap: the class library's 0 (required digit) is Qt's 9, and its 9
      // (optional digit) is Qt's 0. So "99.999.99" becomes "00.000.00".
      case '0': q += QLatin1Char('9'); break;
      case '9': q += QLatin1Char('0'); break;
      case '#': q += QLatin1Char('#'); break;
      case 'L': q += QLatin1Char('A'); break;
      case 'l': q += QLatin1Char('a'); break;
      case 'A': q += QLatin1Char('N'); break;
      case 'a': q += QLatin1Char('n'); break;
      case 'C': q += QLatin1Char('X'); break;
      case 'c': q += QLatin1Char('x'); break;
      case '>': q += QLatin1Char('>'); break;
      case '<':
        // "<>" written together turns case conversion off, which Qt writes as '!'.
        if (i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
          q += QLatin1Char('!');
          ++i;
        } else {
          q += QLatin1Char('<');
        }
        break;
      // An escaped character is escaped again only if Qt would read it as a mask code; a trailing
      // backslash is dropped.
      case '\\':
        if (i + 1 < body.size()) {
          ++i;
          if (qtSpecial.contains(body[i])) q += QLatin1Char('\\');
          q += body[i];
        }
        break;
      default:
        // A plain character that Qt would take as a code, such as 'D' or 'H', is escaped so that
        // it stays a literal.
        if (qtSpecial.contains(c)) q += QLatin1Char('\\');
        q += c;
        break;
    }
  }
  // setInputMask resets the text, so the guard keeps OnChange from firing for it.
  settingText_ = true;
  setInputMask(q + QLatin1Char(';') + blank_);
  settingText_ = false;
}

QString TMaskEdit::Text() const {
  if (inputMask().isEmpty()) return text();
  // Walk the mask (as Qt holds it) beside the shown text: literals are kept
  // or dropped as the mask says, empty positions read as blanks.
  const QString disp = displayText();
  const QString m = inputMask().section(QLatin1Char(';'), 0, 0);
  static const QString qtInput = QStringLiteral("AaNnXx90DdHhBb#");
  QString out;
  int pos = 0;
  // Case markers take no place in the shown text, while every other mask character, escaped
  // literal or input, consumes one. For example, mask "00.000.00" showing "12.345.__" yields
  // "12.345.  " when literals are kept and "12345  " when they are not.
  for (int i = 0; i < m.size() && pos < disp.size(); ++i) {
    QChar c = m[i];
    bool literal = true;
    if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
    if (c == QLatin1Char('\\')) {
      ++i;
    } else if (qtInput.contains(c)) {
      literal = false;
    }
    const QChar shown = disp[pos++];
    if (literal) {
      if (saveLiterals_) out += shown;
    } else {
      out += shown == blank_ ? QLatin1Char(' ') : shown;
    }
  }
  return out;
}

void TMaskEdit::SetText(const QString& t) { TCustomEdit::SetText(t); }

// ---- TButton ----

TButton::TButton(TComponent* owner) : QPushButton(ParentWidgetFor(owner)), TWinControl(owner, this) {
  // Enter on a focused button presses it.
  setAutoDefault(true);
  // clicked is a widget signal, so an exception from OnClick is handed to HandleEventException.
  QObject::connect(this, &QPushButton::clicked, this, [this] {
    try {
      Click();
    } catch (...) {
      HandleEventException();
    }
  });
}

void TButton::Click() {
  // The form takes the modal result before TControl::Click runs OnClick, so the handler sees it
  // already set.
  if (ModalResult != mrNone)
    if (TForm* f = GetParentForm(this)) f->SetModalResult(ModalResult);
  TControl::Click();
}

void TButton::mousePressEvent(QMouseEvent* e) {
  fireMouse(this, OnMouseDown, e);
  QPushButton::mousePressEvent(e);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* owner) : QCheckBox(ParentWidgetFor(owner)), TWinControl(owner, this) {
  // The guard is up while SetState changes the box, and SetState then fires OnClick once itself.
  QObject::connect(this, &QCheckBox::stateChanged, this, [this](int) {
    if (setting_) return;
    FireEvent(OnClick, static_cast<TObject*>(this));
  });
}

void TCheckBox::SetChecked(bool c) {
  SetState(c ? cbChecked : cbUnchecked);
}

TCheckBoxState TCheckBox::State() const {
  switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
  }
}

void TCheckBox::SetState(TCheckBoxState s) {
  // Setting the current state again fires nothing.
  if (s == State()) return;
  setting_ = true;
  setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  setting_ = false;
  TControl::Click();
}

void TCheckBox::Click() { TControl::Click(); }

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* owner) : QRadioButton(ParentWidgetFor(owner)), TWinControl(owner, this) {
  QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
    // toggled also fires for the button being unchecked in its group. Only the one turning on
    // fires OnClick, so a change within a group fires once.
    if (setting_ || !on) return;
    FireEvent(OnClick, static_cast<TObject*>(this));
  });
}

void TRadioButton::SetChecked(bool c) {
  if (c == isChecked()) return;
  setting_ = true;
  setChecked(c);
  setting_ = false;
  // Unchecking by code fires no OnClick.
  if (c) TControl::Click();
}

// ---- TMemo ----

TMemo::TMemo(TComponent* owner) : QPlainTextEdit(ParentWidgetFor(owner)), TWinControl(owner, this) {
  setTabChangesFocus(true);
  // Changes to Lines only mark the widget stale. A hidden memo is refreshed when the events
  // handled in event() arrive, and a visible one gets one queued refresh per turn of the event
  // loop however many lines changed. fromWidget_ stops the user's own typing, already copied into
  // Lines, from being written back. OnChange is called directly, so a throwing handler reaches the
  // code that changed Lines.
  lines_.OnChange = [this] {
    if (fromWidget_) return;
    dirty_ = true;
    if (isVisible() && !syncScheduled_) {
      syncScheduled_ = true;
      QTimer::singleShot(0, this, [this] {
        syncScheduled_ = false;
        syncToWidget();
      });
    }
    if (OnChange) OnChange(this);
  };
  // syncing_ keeps setPlainText from copying the text straight back into Lines.
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (syncing_) return;
    fromWidget_ = true;
    lines_.SetText(toPlainText());
    fromWidget_ = false;
    FireEvent(OnChange, static_cast<TObject*>(this));
  });
}

TStringList* TMemo::Lines() { return &lines_; }

QString TMemo::Text() const { return lines_.Text(); }

void TMemo::SetText(const QString& text) { lines_.SetText(text); }

void TMemo::Clear() { lines_.Clear(); }

void TMemo::SetWordWrap(bool w) {
  wordWrap_ = w;
  setLineWrapMode(w ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TMemo::syncToWidget() {
  if (!dirty_) return;
  dirty_ = false;
  syncing_ = true;
  setPlainText(lines_.lines().join(QLatin1Char('\n')));
  syncing_ = false;
}

bool TMemo::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    // Brings the widget up to date before it is shown or acted on, so the user never edits stale
    // text.
    case QEvent::Polish: syncToWidget(); break;
    default: break;
  }
  return QPlainTextEdit::event(e);
}

void TMemo::keyPressEvent(QKeyEvent* e) {
  syncToWidget();
  // Recomputed on each key, so WantTabs can change at any time.
  setTabChangesFocus(!WantTabs);
  if (!WantReturns && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    // An ignored Return goes on to the parent, so the form can act on it.
    e->ignore();
    return;
  }
  // At MaxLength, a printable key with nothing selected is dropped; with a selection it replaces
  // text as usual. For example, with MaxLength 10 and ten characters, a letter is ignored but
  // Backspace still works.
  if (MaxLength > 0 && !e->text().isEmpty() && e->text().at(0).isPrint() && toPlainText().size() >= MaxLength &&
      !textCursor().hasSelection())
    return;
  QPlainTextEdit::keyPressEvent(e);
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TComponent* owner) : QGroupBox(ParentWidgetFor(owner)), TWinControl(owner, this) {}
