// The list controls: the link between a control's item list and its widget,
// the combo box and the list box.
#include "vcl/StdCtrls.h"

#include "vcl/Internal.h"
#include <QAbstractItemView>
#include <QTimer>
#include <algorithm>

using vcl_internal::ApplyCharCase;

// ---- TItemsLink ----

TItemsLink::TItemsLink(std::function<void(const QStringList&)> apply) : apply_(std::move(apply)) {
  // Every edit to the item list goes through changed(), which marks the widget as stale instead of
  // rebuilding it at once.
  items_.OnChange = [this] { changed(); };
}

// With Sorted set, the lines are re-sorted case-insensitively, and the stable sort keeps items
// that differ only in case in the order they were added. Writing the sorted text back raises
// OnChange again. sorting_ makes that nested call return before it marks anything, so the outer
// call goes on to mark the list dirty once.
void TItemsLink::changed() {
  if (sorting_) return;
  if (Sorted) {
    QStringList l = items_.lines();
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The list is rewritten only when sorting changed its order, so a list that is already sorted
    // is left untouched.
    if (l != items_.lines()) {
      sorting_ = true;
      items_.SetText(l.join(QLatin1Char('\n')) + (l.isEmpty() ? QString() : QStringLiteral("\n")));
      sorting_ = false;
    }
  }
  dirty_ = true;
  // cleared_ records that the list was empty at some point since the last Sync, even if items were
  // added afterwards. For example, Clear followed by Add before the sync still counts as cleared,
  // so the combo box drops its old selection and text.
  if (items_.Count() == 0) cleared_ = true;
  // Nothing is scheduled while the widget is missing or hidden. Those edits reach the widget
  // later, through the accessors' Sync calls or SyncFor. scheduled_ folds many edits made in one
  // pass of the event loop into a single Sync.
  if (widget_ && widget_->isVisible() && !scheduled_) {
    scheduled_ = true;
    // The zero-delay timer runs after the current event handling. Because widget_ is its context
    // object, the timer never fires after the widget is gone.
    QTimer::singleShot(0, widget_, [this] {
      scheduled_ = false;
      Sync();
    });
  }
}

// The widget is rebuilt only when the list is dirty. cleared_ is reset only after apply_ returns,
// because the combo box's apply reads it through Cleared() during the call.
void TItemsLink::Sync() const {
  if (!dirty_) return;
  dirty_ = false;
  apply_(items_.lines());
  cleared_ = false;
}

// These are the events at which the widget is drawn or used, so any pending list is pushed to it
// before Qt handles them.
void TItemsLink::SyncFor(const QEvent* e) const {
  switch (e->type()) {
    case QEvent::Show:
    case QEvent::Paint:
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel: Sync(); break;
    default: break;
  }
}

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* owner)
    : QComboBox(ParentWidgetFor(owner)),
      TWinControl(owner, this),
      link_([this](const QStringList& lines) {
        // The old index and text are read before clear(), because clear() resets both.
        const bool cleared = link_.Cleared();
        const int idx = currentIndex();
        const QString txt = isEditable() ? currentText() : QString();
        // setting_ keeps the activated and textEdited handlers quiet, so rebuilding the list fires
        // no OnClick or OnChange.
        setting_ = true;
        clear();
        addItems(lines);
        // When the old index lies past the new list, nothing is selected. For example, index 4
        // with 3 new items gives -1. The typed text is kept unless the list was cleared.
        if (cleared || idx >= count()) {
          setCurrentIndex(-1);
          if (isEditable()) setEditText(cleared ? QString() : txt);
        } else {
          setCurrentIndex(idx);
          if (isEditable()) setEditText(txt);
        }
        setting_ = false;
      }) {
  link_.Bind(this);
  setEditable(true);
  // NoInsert stops Enter from adding the typed text as a widget item, which would make the widget
  // differ from Items.
  setInsertPolicy(QComboBox::NoInsert);
  connectEdit();
  QObject::connect(this, &QComboBox::activated, this, [this](int) {
    if (setting_) return;
    // If FireEvent returns false for OnClick, neither OnSelect nor OnChange fires.
    if (!FireEvent(OnClick, static_cast<TObject*>(this))) return;
    // OnSelect takes precedence; OnChange fires here only when there is no OnSelect handler.
    if (OnSelect)
      FireEvent(OnSelect, static_cast<TObject*>(this));
    else
      FireEvent(OnChange, static_cast<TObject*>(this));
  });
}

// SetStyle calls this again after it turns editing back on, because a new line edit then exists
// and its signal has to be connected.
void TComboBox::connectEdit() {
  if (QLineEdit* le = lineEdit()) {
    QObject::connect(le, &QLineEdit::textEdited, this, [this, le](const QString& t) {
      if (setting_) return;
      const QString c = ApplyCharCase(t, charCase_);
      if (c != t) {
        // The cursor position is saved and restored because setText moves the cursor to the end.
        const int pos = le->cursorPosition();
        setting_ = true;
        le->setText(c);
        le->setCursorPosition(pos);
        setting_ = false;
      }
      // OnChange fires on every user edit, whether or not the case was changed.
      FireEvent(OnChange, static_cast<TObject*>(this));
    });
  }
}

TStringList* TComboBox::Items() { return link_.Items(); }

int TComboBox::ItemIndex() const {
  link_.Sync();
  return currentIndex();
}

void TComboBox::SetItemIndex(int i) {
  link_.Sync();
  setting_ = true;
  // An index at or past the item count selects nothing.
  setCurrentIndex(i < count() ? i : -1);
  setting_ = false;
}

QString TComboBox::Text() const {
  link_.Sync();
  return currentText();
}

void TComboBox::SetText(const QString& t) {
  link_.Sync();
  setting_ = true;
  // MatchFixedString matches case-insensitively. When nothing matches the index is -1, but an
  // editable box still shows the given text.
  const int idx = findText(t, Qt::MatchFixedString);
  if (isEditable()) {
    setCurrentIndex(idx);
    setEditText(t);
  } else {
    setCurrentIndex(idx);
  }
  setting_ = false;
}

void TComboBox::Clear() {
  link_.Items()->Clear();
  // The sync happens at once, not on the timer, so the widget is empty as soon as Clear returns.
  link_.Sync();
  setting_ = true;
  setCurrentIndex(-1);
  if (isEditable()) setEditText(QString());
  setting_ = false;
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  style_ = s;
  // Only csDropDown and csSimple can be edited. style_ is stored even when editability does not
  // change and the method returns early.
  const bool editable = s == csDropDown || s == csSimple;
  if (editable == isEditable()) return;
  link_.Sync();
  setting_ = true;
  setEditable(editable);
  if (editable) {
    setInsertPolicy(QComboBox::NoInsert);
    connectEdit();
  }
  setting_ = false;
}

void TComboBox::SetMaxLength(int n) {
  maxLength_ = n;
  // A length of zero or less restores 32767, QLineEdit's default limit.
  if (QLineEdit* le = lineEdit()) le->setMaxLength(n > 0 ? n : 32767);
}

void TComboBox::SetDroppedDown(bool d) {
  if (d)
    showPopup();
  else
    hidePopup();
}

void TComboBox::SetSorted(bool s) {
  sorted_ = s;
  link_.Sorted = s;
  if (s) link_.Items()->SetText(link_.Items()->Text());
}

void TComboBox::SelectAll() {
  if (QLineEdit* le = lineEdit()) le->selectAll();
}

void TComboBox::showPopup() {
  link_.Sync();
  FireEvent(OnDropDown, static_cast<TObject*>(this));
  dropped_ = true;
  QComboBox::showPopup();
}

// dropped_ makes OnCloseUp fire only for a popup that was opened through showPopup.
void TComboBox::hidePopup() {
  QComboBox::hidePopup();
  if (dropped_) {
    dropped_ = false;
    FireEvent(OnCloseUp, static_cast<TObject*>(this));
  }
}

bool TComboBox::event(QEvent* e) {
  link_.SyncFor(e);
  return QComboBox::event(e);
}

// ---- TListBox ----

TListBox::TListBox(TComponent* owner)
    : QListWidget(ParentWidgetFor(owner)),
      TWinControl(owner, this),
      link_([this](const QStringList& lines) {
        // The current row is kept when it still exists in the new list; otherwise nothing is
        // selected.
        const int row = currentRow();
        setting_ = true;
        clear();
        addItems(lines);
        setCurrentRow(row < count() ? row : -1);
        setting_ = false;
      }) {
  link_.Bind(this);
  // A change of current row is reported as OnClick unless the change was made by the program.
  QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (setting_) return;
    FireEvent(OnClick, static_cast<TObject*>(this));
  });
  QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    FireEvent(OnDblClick, static_cast<TObject*>(this));
  });
}

TStringList* TListBox::Items() { return link_.Items(); }

int TListBox::ItemIndex() const {
  link_.Sync();
  return currentRow();
}

void TListBox::SetItemIndex(int i) {
  link_.Sync();
  setting_ = true;
  setCurrentRow(i < count() ? i : -1);
  setting_ = false;
}

void TListBox::Clear() {
  link_.Items()->Clear();
  link_.Sync();
}

// Only ExtendedSelection counts as multi-select.
bool TListBox::MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void TListBox::SetMultiSelect(bool m) {
  setSelectionMode(m ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int i) const {
  link_.Sync();
  QListWidgetItem* it = item(i);
  // item() gives null for an index out of range, so such an index reads as not selected.
  return it && it->isSelected();
}

void TListBox::SetSelected(int i, bool s) {
  link_.Sync();
  if (QListWidgetItem* it = item(i)) {
    setting_ = true;
    it->setSelected(s);
    setting_ = false;
  }
}

int TListBox::SelCount() const {
  link_.Sync();
  return static_cast<int>(selectedItems().size());
}

void TListBox::SetSorted(bool s) {
  sorted_ = s;
  link_.Sorted = s;
  if (s) link_.Items()->SetText(link_.Items()->Text());
}

bool TListBox::event(QEvent* e) {
  link_.SyncFor(e);
  return QListWidget::event(e);
}
