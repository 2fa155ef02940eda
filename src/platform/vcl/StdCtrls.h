#pragma once
// Standard controls: labels, edits, buttons, check and radio buttons, combo
// and list boxes, memos and group boxes.
//
// OnChange fires whenever the text changes, by the user or by SetText (as the
// class library does); a handler reached from SetText raises into its caller.
#include "vcl/Controls.h"
#include <QCheckBox>
#include <QClipboard>
#include <functional>
#include <optional>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

class TLabel : public QLabel, public TGraphicControl {
public:
  explicit TLabel(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TLabel"); }
  QString Text() const override { return caption_; }
  void SetText(const QString& caption) override;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool WordWrap() const { return wordWrap(); }
  void SetWordWrap(bool w) { setWordWrap(w); }
  bool AutoSize = true;
  bool Transparent = true;

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  QString caption_;
  TAlignment alignment_ = taLeftJustify;
};

class TStaticText : public TLabel {
public:
  using TLabel::TLabel;
  QString ClassName() const override { return QStringLiteral("TStaticText"); }
};

// What every single-line edit shares (TEdit, TMaskEdit and the JVCL edits).
class TCustomEdit : public QLineEdit, public TWinControl {
public:
  explicit TCustomEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TCustomEdit"); }
  QString Text() const override;
  void SetText(const QString& text) override;
  void Clear() { SetText(QString()); }

  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  // 0: no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  // QChar() (#0): the text is shown.
  QChar PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(QChar c);
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool r) { setReadOnly(r); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool Modified() const { return isModified(); }
  void SetModified(bool m) { setModified(m); }
  // Selects the whole text when the edit is entered with the keyboard.
  bool AutoSelect = true;

  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int len);
  QString SelText() const { return selectedText(); }
  void SelectAll() { selectAll(); }

protected:
  // Called after the text changed for any reason; fires OnChange.
  virtual void TextChanged();
  // An edit of numbers takes a pasted text (Ctrl+V, the context menu's
  // "Colar", the middle button) only as the figure it is written as: what
  // TextoColado gives is inserted, and none is refused with a message.
  // Other edits paste as the toolkit does.
  virtual bool ColaComoNumero() const { return false; }
  virtual std::optional<QString> TextoColado(const QString& texto) const { return texto; }
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool settingText_ = false;

private:
  void cola(QClipboard::Mode modo);
  void onEdited(const QString& text);
  TEditCharCase charCase_ = ecNormal;
  int maxLength_ = 0;
  QChar passwordChar_;
  TAlignment alignment_ = taLeftJustify;
};

// The numeric keypad's decimal key in an edit of numbers types the decimal
// separator, whatever the keyboard layout gives the key (a point on a US
// layout, the X default; a comma on ABNT2). True when the key was that one,
// handed to `digita` as the separator.
bool DigitaSeparadorDoTeclado(QKeyEvent* e, const std::function<void(QKeyEvent*)>& digita);

// Pasting a figure into a line edit (a number edit, a grid cell of figures):
// the clipboard's text goes in as `leitura` reads it; a text it refuses
// (nullopt) is not inserted and the clerk is told.
using TLeituraColada = std::function<std::optional<QString>(const QString&)>;
void ColaFigura(QLineEdit* edit, QClipboard::Mode modo, const TLeituraColada& leitura);
// The edit's standard context menu with its "Colar" entry pasting through
// `cola` instead, shown at `posicao`.
void MenuComColarProprio(QLineEdit* edit, const QPoint& posicao, const std::function<void()>& cola);

class TEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  QString ClassName() const override { return QStringLiteral("TEdit"); }
};

// An edit with a picture mask written the class library's way:
// "99.999.99;1;_" — 0 a required digit, 9 an optional digit, L/l a letter,
// A/a a letter or digit, C/c any character, \ the next character literally;
// after the first ';' 1 keeps the literals in Text and 0 drops them; after
// the second ';' the character shown in empty positions.
class TMaskEdit : public TCustomEdit {
public:
  explicit TMaskEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TMaskEdit"); }
  QString EditMask() const { return editMask_; }
  void SetEditMask(const QString& mask);
  // Without literals when the mask says so; empty positions read as blanks.
  QString Text() const override;
  void SetText(const QString& text) override;
  // The text as shown, literals and blank characters included.
  QString EditText() const { return displayText(); }

private:
  QString editMask_;
  bool saveLiterals_ = true;
  QChar blank_ = QLatin1Char('_');
};

class TButton : public QPushButton, public TWinControl {
public:
  explicit TButton(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TButton"); }
  QString Text() const override { return text(); }
  void SetText(const QString& caption) override { setText(caption); }
  // Enter anywhere on the form presses the default button, Escape the cancel one.
  bool Default() const { return default_; }
  void SetDefault(bool d) { default_ = d; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool c) { cancel_ = c; }
  // Pressing the button gives its form this modal result (before OnClick).
  TModalResult ModalResult = mrNone;
  void Click() override;

protected:
  void mousePressEvent(QMouseEvent* e) override;

private:
  bool default_ = false;
  bool cancel_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public QCheckBox, public TWinControl {
public:
  explicit TCheckBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TCheckBox"); }
  QString Text() const override { return text(); }
  void SetText(const QString& caption) override { setText(caption); }
  // OnClick fires whenever Checked changes, also from SetChecked.
  bool Checked() const { return isChecked(); }
  void SetChecked(bool c);
  TCheckBoxState State() const;
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return isTristate(); }
  void SetAllowGrayed(bool a) { setTristate(a); }
  void Click() override;

private:
  bool setting_ = false;
};

class TRadioButton : public QRadioButton, public TWinControl {
public:
  explicit TRadioButton(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TRadioButton"); }
  QString Text() const override { return text(); }
  void SetText(const QString& caption) override { setText(caption); }
  // OnClick fires when the button becomes checked, also from SetChecked.
  bool Checked() const { return isChecked(); }
  void SetChecked(bool c);

private:
  bool setting_ = false;
};

// A Qt item list kept in step with a TStringList. The lines are the truth;
// the widget is refreshed lazily, so thousands of Add calls stay cheap.
class TItemsLink {
public:
  explicit TItemsLink(std::function<void(const QStringList&)> apply);
  TStringList* Items() { return &items_; }
  const TStringList* Items() const { return &items_; }
  // The widget to refresh (a deferred refresh while it is on screen).
  void Bind(QWidget* w) { widget_ = w; }
  void Sync() const;
  // Syncs before an event that shows the list or acts on it (shown, painted,
  // focused, a key, a click, the wheel).
  void SyncFor(const QEvent* e) const;
  bool Dirty() const { return dirty_; }
  // Keeps the lines sorted (case-insensitive) after every change.
  bool Sorted = false;
  // Set when the list became empty since the last refresh.
  bool Cleared() const { return cleared_; }

private:
  void changed();
  TStringList items_;
  std::function<void(const QStringList&)> apply_;
  mutable bool dirty_ = false;
  mutable bool cleared_ = false;
  bool scheduled_ = false;
  bool sorting_ = false;
  QWidget* widget_ = nullptr;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public QComboBox, public TWinControl {
public:
  explicit TComboBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TComboBox"); }
  TStringList* Items();
  int ItemIndex() const;
  void SetItemIndex(int i);
  QString Text() const override;
  void SetText(const QString& text) override;
  void Clear();
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c) { charCase_ = c; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int n) { setMaxVisibleItems(n); }
  bool DroppedDown() const { return dropped_; }
  void SetDroppedDown(bool d);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s);
  void SelectAll();

  // A choice in the list: OnClick, then OnSelect (or OnChange when there is
  // no OnSelect). Typing in the edit part: OnChange.
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  void showPopup() override;
  void hidePopup() override;

protected:
  bool event(QEvent* e) override;

private:
  TItemsLink link_;
  TComboBoxStyle style_ = csDropDown;
  TEditCharCase charCase_ = ecNormal;
  int maxLength_ = 0;
  bool sorted_ = false;
  bool dropped_ = false;
  bool setting_ = false;
  void connectEdit();
};

class TListBox : public QListWidget, public TWinControl {
public:
  explicit TListBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TListBox"); }
  TStringList* Items();
  int ItemIndex() const;
  void SetItemIndex(int i);
  int Count() const { return link_.Items()->Count(); }
  void Clear();
  bool MultiSelect() const;
  void SetMultiSelect(bool m);
  bool Selected(int i) const;
  void SetSelected(int i, bool s);
  int SelCount() const;
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s);

protected:
  bool event(QEvent* e) override;

private:
  TItemsLink link_;
  bool sorted_ = false;
  bool setting_ = false;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line edit. Its Lines are also used as a plain line store by code
// that never shows the memo (loading and splitting files).
class TMemo : public QPlainTextEdit, public TWinControl {
public:
  explicit TMemo(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TMemo"); }
  TStringList* Lines();
  // Lines joined with CR LF, each line ended.
  QString Text() const override;
  void SetText(const QString& text) override;
  void Clear();
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool r) { setReadOnly(r); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  int MaxLength = 0;
  bool WantReturns = true;
  bool WantTabs = false;
  void SelectAll() { selectAll(); }

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void syncToWidget();
  TStringList lines_;
  bool dirty_ = false;
  bool syncScheduled_ = false;
  bool fromWidget_ = false;
  bool syncing_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = ssNone;
};

class TGroupBox : public QGroupBox, public TWinControl {
public:
  explicit TGroupBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TGroupBox"); }
  QString Text() const override { return title(); }
  void SetText(const QString& caption) override { setTitle(caption); }
};
