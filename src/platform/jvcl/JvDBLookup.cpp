/*
 * Implements the binding shared by the lookup combo and the lookup edit. A private link on
 * LookupSource rebuilds the entries (key, description and buffer row) and reports it through
 * OnListChanged. The field link, or value_ when unbound, holds the current key, and OnValueChanged
 * makes the control show it. Choose writes the user's pick and SetValue sets a value from code.
 * Both move a browsing lookup dataset to the entry's row.
 */
#include "jvcl/JvDBLookup.h"
#include "vcl/DBCtrls.h"
#include <QCompleter>
#include <QStringListModel>

class TLookupListLink : public TDataLink {
public:
  explicit TLookupListLink(TJvLookupBinding* b) : b_(b) {}

protected:
  void ActiveChanged() override { b_->Reload(); }
  void DataSetChanged() override { b_->Reload(); }
  // Scrolling the lookup dataset leaves the list unchanged.
  void DataSetScrolled() override {}
  void EditingChanged() override {
    // The list is rebuilt only when editing ends, so a posted row's new key or description
    // appears.
    if (!Editing()) b_->Reload();
  }

private:
  TJvLookupBinding* b_;
};

namespace {
// Only trailing spaces are removed; leading ones are kept.
QString trimRight(QString t) {
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t;
}
}  // namespace

TJvLookupBinding::TJvLookupBinding(TWinControl* control)
    : control_(control), listLink_(std::make_unique<TLookupListLink>(this)) {
  DataLink.OnDataChange = [this] {
    if (OnValueChanged) OnValueChanged();
  };
}

TJvLookupBinding::~TJvLookupBinding() = default;

TDataSource* TJvLookupBinding::LookupSource() const { return listLink_->DataSource(); }

void TJvLookupBinding::SetLookupSource(TDataSource* ds) { listLink_->SetDataSource(ds); }

void TJvLookupBinding::Reload() {
  entries_.clear();
  // The empty entry comes first, with row -1, and only when DisplayEmpty is set.
  if (!DisplayEmpty.isEmpty()) entries_.push_back({EmptyValue, DisplayEmpty, -1});
  TDataSet* ds = listLink_->Active() ? listLink_->DataSet() : nullptr;
  TField* key = ds && !LookupField.isEmpty() ? ds->FindField(LookupField) : nullptr;
  // Only the first of several ';'-separated columns is shown. "NOME;CIDADE" shows NOME.
  const QString displayName = LookupDisplay.section(QLatin1Char(';'), 0, 0).trimmed();
  // Without a display column the key itself is shown. A display name that is not found gives no
  // entries.
  TField* display = ds && !displayName.isEmpty() ? ds->FindField(displayName) : key;
  if (key && display) {
    // Every row is fetched, so the list covers the whole dataset and not only the rows read so
    // far.
    ds->FetchAll();
    for (int b : ds->VisibleRows())
      entries_.push_back({trimRight(ds->AsStringAt(b, key)), trimRight(ds->DisplayTextAt(b, display)), b});
  }
  if (OnListChanged) OnListChanged();
}

QVariant TJvLookupBinding::KeyValue() const {
  if (DataLink.DataSource()) {
    TField* f = DataLink.Field();
    // Bound with no field, KeyValue gives a null QVariant.
    return f ? f->Value() : QVariant();
  }
  return value_;
}

QString TJvLookupBinding::Value() const {
  if (DataLink.DataSource()) {
    TField* f = DataLink.Field();
    return f ? trimRight(f->AsString()) : QString();
  }
  return value_.toString();
}

int TJvLookupBinding::IndexOf(const QString& key) const {
  // Keys are compared exactly, and the first match wins.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].key == key) return static_cast<int>(i);
  return -1;
}

QString TJvLookupBinding::DisplayOf(const QString& key) const {
  const int i = IndexOf(key);
  if (i >= 0) return entries_[static_cast<size_t>(i)].display;
  // An unknown key that is empty or equal to EmptyValue still shows DisplayEmpty. Any other
  // unknown key shows "".
  if (key.isEmpty() || key == EmptyValue) return DisplayEmpty;
  return {};
}

bool TJvLookupBinding::Choose(int entryIndex) {
  if (entryIndex < 0 || entryIndex >= static_cast<int>(entries_.size())) return false;
  // The entry is copied, so it stays valid even if the field write leads to a rebuilt list.
  const Entry e = entries_[static_cast<size_t>(entryIndex)];
  if (DataLink.DataSource()) {
    if (!DataLinkStartEdit(DataLink)) return false;
    try {
      // The empty entry writes an empty string. A real row whose key equals EmptyValue writes that
      // key.
      DataLink.Field()->SetAsString(e.key == EmptyValue && e.row < 0 ? QString() : e.key);
    } catch (...) {
      HandleEventException();
      return false;
    }
  } else {
    value_ = e.key;
  }
  // The lookup dataset moves only while browsing and only when it is not already on the row. A
  // failed move is reported, but the choice stands and Choose still returns true.
  if (e.row >= 0)
    if (TDataSet* ds = listLink_->DataSet(); ds && ds->CurrentIndex() != e.row && ds->State() == TDataSetState::dsBrowse) {
      try {
        ds->GotoBookmark(e.row);
      } catch (...) {
        HandleEventException();
      }
    }
  if (OnValueChanged) OnValueChanged();
  return true;
}

void TJvLookupBinding::SetValue(const QString& key) {
  if (DataLink.DataSource()) {
    TField* f = DataLink.Field();
    TDataSet* ds = DataLink.DataSet();
    // The field is written only when its dataset is already editing or inserting; no edit is
    // started here. OnValueChanged fires in every case.
    if (f && ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert)) f->SetAsString(key);
  } else {
    value_ = key;
  }
  const int i = IndexOf(key);
  if (i >= 0) {
    const int row = entries_[static_cast<size_t>(i)].row;
    TDataSet* ds = listLink_->DataSet();
    // Unlike in Choose, an exception from GotoBookmark reaches the caller.
    if (row >= 0 && ds && ds->CurrentIndex() != row && ds->State() == TDataSetState::dsBrowse) ds->GotoBookmark(row);
  }
  if (OnValueChanged) OnValueChanged();
}

// --- TJvLookupProperties ------------------------------------------------------

void TJvLookupProperties::SetLookupField(const QString& f) {
  // A new key or display column rebuilds the list at once.
  binding_.LookupField = f;
  binding_.Reload();
}

void TJvLookupProperties::SetLookupDisplay(const QString& f) {
  binding_.LookupDisplay = f;
  binding_.Reload();
}

void TJvLookupProperties::reopenLookupSource() {
  if (TDataSet* ds = binding_.LookupSource() ? binding_.LookupSource()->DataSet() : nullptr) {
    ds->Close();
    ds->Open();
  }
}

// --- TJvDBLookupCombo ---------------------------------------------------------

TJvDBLookupCombo::TJvDBLookupCombo(TComponent* owner) : TComboBox(owner), TJvLookupProperties(this) {
  SetStyle(csDropDownList);
  binding_.OnListChanged = [this] { fill(); };
  binding_.OnValueChanged = [this] { show(); };
  // The index changes before the choice reaches OnChange or OnSelect.
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Entry indexes equal combo indexes because fill adds one item per entry in order. A refused
    // choice shows the current value again.
    if (updating_ || index < 0) return;
    if (!binding_.Choose(index)) show();
  });
}

void TJvDBLookupCombo::SetDisplayEmpty(const QString& t) {
  binding_.DisplayEmpty = t;
  binding_.Reload();
}

void TJvDBLookupCombo::fill() {
  // The guard keeps the clearing and refilling, which move the index, from counting as choices.
  updating_ = true;
  Items()->Clear();
  for (const auto& e : binding_.Entries()) Items()->Add(e.display);
  ItemIndex();  // applies the list now
  updating_ = false;
  show();
}

void TJvDBLookupCombo::show() {
  // A value with no entry gives -1, which clears the selection.
  const int i = binding_.IndexOf(binding_.Value());
  updating_ = true;
  SetItemIndex(i);
  updating_ = false;
}

// --- TJvDBLookupEdit ------------------------------------------------------------

TJvDBLookupEdit::TJvDBLookupEdit(TComponent* owner) : TEdit(owner), TJvLookupProperties(this) {
  // The completer offers the descriptions case-insensitively in a popup.
  auto* c = new QCompleter(this);
  c->setModel(new QStringListModel(c));
  c->setCaseSensitivity(Qt::CaseInsensitive);
  c->setCompletionMode(QCompleter::PopupCompletion);
  setCompleter(c);
  binding_.OnListChanged = [this] { fill(); };
  binding_.OnValueChanged = [this] { show(); };
}

void TJvDBLookupEdit::fill() {
  QStringList l;
  for (const auto& e : binding_.Entries()) l << e.display;
  // The cast holds because the model set in the constructor is a QStringListModel.
  static_cast<QStringListModel*>(completer()->model())->setStringList(l);
  show();
}

void TJvDBLookupEdit::show() {
  showing_ = true;
  SetText(binding_.DisplayOf(binding_.Value()));
  showing_ = false;
}

void TJvDBLookupEdit::accept() {
  const QString t = Text().trimmed();
  // Text that still equals the current description changes nothing, so passing through the edit
  // writes nothing.
  if (t == binding_.DisplayOf(binding_.Value())) return;
  const auto& entries = binding_.Entries();
  int found = -1;
  // An exact case-insensitive match comes first, then the first entry starting with the text. With
  // "Ana" and "Anabela", typing "ana" takes Ana and "anab" takes Anabela.
  for (size_t i = 0; i < entries.size() && found < 0; ++i)
    if (entries[i].display.compare(t, Qt::CaseInsensitive) == 0) found = static_cast<int>(i);
  // The prefix search is skipped for empty text, which every description would match.
  for (size_t i = 0; i < entries.size() && found < 0 && !t.isEmpty(); ++i)
    if (entries[i].display.startsWith(t, Qt::CaseInsensitive)) found = static_cast<int>(i);
  if (found >= 0) {
    if (!binding_.Choose(found)) show();
    return;
  }
  // Empty text clears the field when an edit can start, or stores EmptyValue when unbound. Text
  // that matches nothing writes nothing, and show() puts the description back.
  if (t.isEmpty()) {
    if (binding_.DataLink.DataSource()) {
      if (DataLinkStartEdit(binding_.DataLink)) binding_.DataLink.Field()->Clear();
    } else {
      binding_.SetValue(binding_.EmptyValue);
    }
  }
  show();
}

void TJvDBLookupEdit::focusOutEvent(QFocusEvent* e) {
  TEdit::focusOutEvent(e);
  accept();
}
