// The dataset: its rows and fields, the cursor and its moves, the filter,
// the search, and the edit, insert, post and delete of rows.
#include "DB.h"
#include "ibx/IBError.h"

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  // Observers are told on a copy of the list, so one that calls RemoveObserver while handling
  // Destroying does not disturb the loop.
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(observers_)) o->DataSetEvent(this, TDataEvent::Destroying, nullptr);
}

void TDataSet::AddObserver(TDataSetObserver* o) { observers_.push_back(o); }

void TDataSet::RemoveObserver(TDataSetObserver* o) { std::erase(observers_, o); }

void TDataSet::DataEvent(TDataEvent e, TField* field) {
  // While controls are disabled, only UpdateRecord (so pending control edits still reach the edit
  // buffer) and Destroying get through; every other event is dropped, not queued.
  if (disableCount_ > 0 && e != TDataEvent::UpdateRecord && e != TDataEvent::Destroying) return;
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(observers_)) o->DataSetEvent(this, e, field);
}

void TDataSet::EnableControls() {
  // Calls nest: after two DisableControls calls only the second EnableControls reaches zero, and
  // it sends one DataSetChanged so every observer resyncs.
  if (disableCount_ > 0 && --disableCount_ == 0) DataEvent(TDataEvent::DataSetChanged);
}

void TDataSet::setState(TDataSetState s) {
  if (state_ == s) return;
  state_ = s;
  DataEvent(TDataEvent::StateChanged);
}

void TDataSet::resetFields(const std::vector<TFieldDef>& defs) {
  // Fields keep their settings across a close and open of the same query.
  std::vector<std::unique_ptr<TField>> next;
  for (size_t i = 0; i < defs.size(); ++i) {
    auto f = std::make_unique<TField>(this, static_cast<int>(i), defs[i]);
    // FindField still searches the old fields here, since fields_ is swapped only at the end; a
    // column that kept its name but changed type gets fresh settings.
    if (TField* old = FindField(defs[i].Name); old && old->DataType() == defs[i].DataType) {
      f->DisplayFormat = old->DisplayFormat;
      f->EditFormat = old->EditFormat;
      f->EditMask = old->EditMask;
      f->DisplayLabel = old->DisplayLabel;
      f->DisplayWidth = old->DisplayWidth;
      f->Required = old->Required;
      f->ReadOnly = old->ReadOnly;
      f->Visible = old->Visible;
      f->OnGetText = old->OnGetText;
      f->OnSetText = old->OnSetText;
    }
    next.push_back(std::move(f));
  }
  fields_ = std::move(next);
}

void TDataSet::Open() {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(this);
  std::vector<TFieldDef> defs;
  rows_.clear();
  current_ = -1;
  allFetched_ = false;
  // InternalOpen fills defs with the column definitions, and the fields are rebuilt from them
  // before any row is read through a field.
  InternalOpen(defs);
  resetFields(defs);
  state_ = TDataSetState::dsBrowse;
  // Rows are fetched only until the first one the filter accepts; an empty or fully filtered
  // result leaves current_ at -1 with eof_ true.
  current_ = firstVisibleFrom(0, 1);
  bof_ = true;
  eof_ = current_ < 0;
  DataEvent(TDataEvent::ActiveChanged);
  if (AfterOpen) AfterOpen(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(this);
  // Any pending edit or insert is dropped here without being posted.
  InternalClose();
  rows_.clear();
  editRow_.clear();
  current_ = -1;
  eof_ = bof_ = true;
  modified_ = false;
  state_ = TDataSetState::dsInactive;
  DataEvent(TDataEvent::ActiveChanged);
  if (AfterClose) AfterClose(this);
}

// Pulls one more row into the buffer on demand; once InternalFetch reports the end, allFetched_
// makes later calls return false without asking again until Open resets it.
bool TDataSet::FetchOne() {
  if (allFetched_ || !Active()) return false;
  Row row;
  if (!InternalFetch(row)) {
    allFetched_ = true;
    return false;
  }
  rows_.push_back(std::move(row));
  return true;
}

void TDataSet::FetchAll() {
  while (FetchOne()) {
  }
}

int TDataSet::FetchRows(int n) {
  int got = 0;
  while (got < n && FetchOne()) ++got;
  // Returns how many rows were really added, fewer than n when the source runs out: FetchRows(10)
  // with 4 rows left returns 4.
  return got;
}

namespace {
// Reads another buffered row through the fields for a while.
struct PeekRow {
  // Points peek_ at another buffer row and restores the old value in the destructor, so it is put
  // back even when a filter handler throws.
  PeekRow(int& slot, int row) : slot_(slot), saved_(slot) { slot_ = row; }
  ~PeekRow() { slot_ = saved_; }
  int& slot_;
  int saved_;
};
}  // namespace

bool TDataSet::accepted(int rowIndex) {
  // With filtering on, OnFilterRecord runs with peek_ aimed at rowIndex, so the fields it reads
  // show that row rather than the current one.
  if (!filtered_ || !OnFilterRecord) return true;
  PeekRow peek(peek_, rowIndex);
  bool accept = true;
  OnFilterRecord(this, accept);
  return accept;
}

std::vector<int> TDataSet::VisibleRows() {
  std::vector<int> out;
  out.reserve(rows_.size());
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (accepted(i)) out.push_back(i);
  return out;
}

QVariant TDataSet::FieldValueAt(int bufferIndex, TField* field) const {
  // A negative index, or the current row while it is being edited, reads the live value so the
  // editor sees its unposted change; an index past the buffer yields an empty value.
  if (bufferIndex < 0 || (bufferIndex == current_ && state_ == TDataSetState::dsEdit)) return field->Value();
  if (bufferIndex >= static_cast<int>(rows_.size())) return {};
  PeekRow peek(peek_, bufferIndex);
  return field->Value();
}

QString TDataSet::AsStringAt(int bufferIndex, TField* field) const {
  if (bufferIndex < 0 || (bufferIndex == current_ && state_ == TDataSetState::dsEdit)) return field->AsString();
  if (bufferIndex >= static_cast<int>(rows_.size())) return {};
  PeekRow peek(peek_, bufferIndex);
  return field->AsString();
}

QString TDataSet::DisplayTextAt(int bufferIndex, TField* field) const {
  if (bufferIndex < 0 || (bufferIndex == current_ && state_ == TDataSetState::dsEdit)) return field->DisplayText();
  if (bufferIndex >= static_cast<int>(rows_.size())) return {};
  PeekRow peek(peek_, bufferIndex);
  return field->DisplayText();
}

// Walks from 'from' by step until a row passes the filter. Forward, running past the buffer
// fetches one more row and gives -1 when none comes; backward, the loop ends at -1 by itself. With
// 3 buffered rows, firstVisibleFrom(3, 1) fetches a fourth and tests it.
int TDataSet::firstVisibleFrom(int from, int step) {
  for (int i = from; i >= 0; i += step) {
    if (i >= static_cast<int>(rows_.size()) && (step < 0 || !FetchOne())) return -1;
    if (accepted(i)) return i;
  }
  return -1;
}

void TDataSet::scrolled(int newIndex) {
  current_ = newIndex;
  DataEvent(TDataEvent::DataSetScrolled);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::First() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  // CheckBrowseMode posts or cancels any open edit before moving, so a pending change is never
  // carried to another row.
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  const int i = firstVisibleFrom(0, 1);
  bof_ = true;
  eof_ = i < 0;
  scrolled(i);
}

void TDataSet::Last() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  // The last visible row can only be known once the source is exhausted, so every remaining row is
  // fetched first.
  FetchAll();
  const int i = firstVisibleFrom(static_cast<int>(rows_.size()) - 1, -1);
  eof_ = true;
  bof_ = i < 0;
  scrolled(i);
}

void TDataSet::Next() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (eof_) return;
  if (BeforeScroll) BeforeScroll(this);
  const int i = current_ < 0 ? -1 : firstVisibleFrom(current_ + 1, 1);
  // When no later row passes, eof_ is set but current_ stays put and no scroll event is sent,
  // though BeforeScroll has already run.
  if (i < 0) {
    eof_ = true;
    return;
  }
  bof_ = false;
  scrolled(i);
}

void TDataSet::Prior() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (bof_) return;
  if (BeforeScroll) BeforeScroll(this);
  const int i = current_ <= 0 ? -1 : firstVisibleFrom(current_ - 1, -1);
  if (i < 0) {
    bof_ = true;
    return;
  }
  eof_ = false;
  scrolled(i);
}

// A pending insert counts as a record even when there is no current buffered row.
bool TDataSet::IsEmpty() const { return !Active() || (current_ < 0 && state_ != TDataSetState::dsInsert); }

int TDataSet::RecordCount() const {
  // Counts only buffered rows; rows the source has not yet sent are not included.
  if (!filtered_ || !OnFilterRecord) return static_cast<int>(rows_.size());
  int n = 0;
  auto* self = const_cast<TDataSet*>(this);
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (self->accepted(i)) ++n;
  return n;
}

// 1-based among accepted rows, 0 with no current row. With rows 0 to 4, only 1 and 3 accepted and
// current_ 3, the loop counts rows 1 and 3, giving 2.
int TDataSet::RecNo() const {
  if (current_ < 0) return 0;
  if (!filtered_ || !OnFilterRecord) return current_ + 1;
  int n = 0;
  auto* self = const_cast<TDataSet*>(this);
  for (int i = 0; i <= current_; ++i)
    if (self->accepted(i)) ++n;
  return n;
}

void TDataSet::SetRecNo(int recNo) {
  First();
  // A number past the end stops at eof on the last visible row; recNo 1 or less stays on the
  // first.
  for (int i = 1; i < recNo && !eof_; ++i) Next();
}

void TDataSet::GotoBookmark(TBookmark b) {
  CheckBrowseMode();
  if (!BookmarkValid(b)) throw EIBError(QStringLiteral("Registro não encontrado."));
  if (BeforeScroll) BeforeScroll(this);
  eof_ = bof_ = false;
  // The bookmark is used directly as the buffer index of the new current row.
  scrolled(b);
}

void TDataSet::SetFiltered(bool on) {
  filtered_ = on;
  if (Active()) {
    const int i = firstVisibleFrom(0, 1);
    bof_ = true;
    eof_ = i < 0;
    current_ = i;
    DataEvent(TDataEvent::DataSetChanged);
    if (AfterScroll) AfterScroll(this);
  }
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  // Several key fields are separated by ';' and their values must then come as a list in the same
  // order; a key with no value in the list is compared against null.
  const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QVariantList values = names.size() > 1 ? keyValues.toList() : QVariantList{keyValues};
  std::vector<TField*> keys;
  for (const QString& n : names) keys.push_back(FieldByName(n.trimmed()));
  const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (int i = 0;; ++i) {
    // Rows are fetched one at a time until a match, so a key near the start does not read the
    // whole result; a failed search has fetched every row.
    if (i >= static_cast<int>(rows_.size()) && !FetchOne()) return false;
    if (!accepted(i)) continue;
    bool match = true;
    for (size_t k = 0; k < keys.size() && match; ++k) {
      const QVariant want = k < static_cast<size_t>(values.size()) ? values[static_cast<int>(k)] : QVariant();
      const QVariant have = rows_[static_cast<size_t>(i)][static_cast<size_t>(keys[k]->Index())];
      if (want.isNull() || have.isNull()) {
        match = want.isNull() && have.isNull();
        continue;
      }
      const TFieldType t = keys[k]->DataType();
      if (t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftMemo) {
        QString h = have.toString(), w = want.toString();
        // A CHAR column comes padded with blanks, which the server ignores
        // when it compares: 'ANA' is the code 'ANA   '.
        if (t == TFieldType::ftFixedChar) {
          h = TrimRight(h);
          // With loPartialKey only the column is trimmed: 'AN' matches 'ANA   ', but 'ANA ' does
          // not.
          if (!(options & loPartialKey)) w = TrimRight(w);
        }
        match = (options & loPartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
      } else {
        QVariant coerced;
        try {
          // Other types compare after converting the wanted value to the field's type; a value
          // that cannot be converted fails this row only, not the whole search.
          coerced = keys[k]->Coerce(want);
        } catch (const EConvertError&) {
          match = false;
          continue;
        }
        match = coerced == have;
      }
    }
    if (match) {
      if (BeforeScroll) BeforeScroll(this);
      eof_ = bof_ = false;
      scrolled(i);
      return true;
    }
  }
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  // keep is a buffer index; after reopening it is replayed as that many Next calls from the first
  // row.
  const int keep = current_;
  DisableControls();
  // Controls stay disabled across the close and open so they see one DataSetChanged at the end;
  // the catch re-enables them before rethrowing so the count does not stay raised.
  try {
    Close();
    Open();
    int n = 0;
    while (n < keep && !eof_) {
      Next();
      ++n;
    }
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
  if (AfterRefresh) AfterRefresh(this);
}

TField* TDataSet::FindField(const QString& name) const {
  // Names of another length never match (case folding keeps the length):
  // the length is compared first, as the controls look their fields up on
  // every move.
  for (const auto& f : fields_)
    if (f->FieldName().size() == name.size() && f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
  TField* f = FindField(name);
  if (!f) throw EIBError(QStringLiteral("%1: Campo '%2' não encontrado").arg(Name, name));
  return f;
}

const Row* TDataSet::CurrentRow() const {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(current_)];
}

// Replaces the buffered copy of the current row directly, with no Post and no write to the source.
void TDataSet::ReplaceCurrentRow(const Row& row) {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<size_t>(current_)] = row;
  DataEvent(TDataEvent::RecordChanged);
}

QVariant TDataSet::FieldValue(int index) const {
  // A peeked row wins, so filter handlers and the At readers see that row even mid-edit; then the
  // edit buffer in edit or insert; then the current buffered row, or an empty value.
  if (peek_ >= 0) return rows_.at(static_cast<size_t>(peek_)).at(static_cast<size_t>(index));
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return editRow_.at(static_cast<size_t>(index));
  const Row* r = CurrentRow();
  return r ? r->at(static_cast<size_t>(index)) : QVariant();
}

void TDataSet::SetFieldValue(int index, const QVariant& value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EIBError(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão").arg(Name));
  editRow_.at(static_cast<size_t>(index)) = value;
  // modified_ is what later makes CheckBrowseMode post rather than cancel.
  modified_ = true;
  DataEvent(TDataEvent::FieldChanged, fields_.at(static_cast<size_t>(index)).get());
}

// --- editing -----------------------------------------------------------------

void TDataSet::InternalPost(bool, const Row&, Row&) {
  // The base versions refuse every write, so a dataset that can change rows must supply its own.
  throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
}

void TDataSet::InternalDelete(const Row&) {
  throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
}

void TDataSet::InternalInitRecord(Row&) {}

// Returns true when write succeeds. EAbort passes through unchanged; any other Exception goes to
// onError with daFail preset: daRetry returns false so the caller writes again, daAbort calls
// Abort, and otherwise the original exception is rethrown.
bool TDataSet::tryWrite(const TDataSetErrorEvent& onError, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (Exception& e) {
    TDataAction action = TDataAction::daFail;
    if (onError) onError(this, e, action);
    if (action == TDataAction::daRetry) return false;
    if (action == TDataAction::daAbort) Abort();
    throw;
  }
}

void TDataSet::CheckBrowseMode() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  // UpdateRecord lets linked controls copy pending text into the edit buffer first, so a change
  // typed but not yet stored still counts towards modified_.
  DataEvent(TDataEvent::UpdateRecord);
  if (modified_) Post();
  else Cancel();
}

void TDataSet::checkActive() const {
  if (!Active()) throw EIBError(QStringLiteral("%1: operação não permitida num conjunto de dados fechado.").arg(Name));
}

void TDataSet::beginNewRow(bool append) {
  checkActive();
  if (!CanModify()) throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
  CheckBrowseMode();
  if (BeforeInsert) BeforeInsert(this);
  if (append) FetchAll();
  // Append places the row after the last fetched one; Insert places it before the current row, or
  // at the end when there is none. With current_ 2, the posted row takes index 2 and the old one
  // moves to 3.
  insertAt_ = append || current_ < 0 ? static_cast<int>(rows_.size()) : current_;
  oldRow_.clear();
  editRow_.assign(fields_.size(), QVariant());
  state_ = TDataSetState::dsInsert;
  modified_ = false;
  // InternalInitRecord fills editRow_ directly and leaves modified_ false, so defaults alone are
  // cancelled, not posted, by CheckBrowseMode.
  InternalInitRecord(editRow_);
  if (OnNewRecord) OnNewRecord(this);
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterInsert) AfterInsert(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Insert() { beginNewRow(false); }
void TDataSet::Append() { beginNewRow(true); }

void TDataSet::Edit() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  checkActive();
  if (!CanModify()) throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
  // Editing an empty dataset starts an insert instead.
  if (IsEmpty()) {
    Insert();
    return;
  }
  if (BeforeEdit) BeforeEdit(this);
  // oldRow_ keeps the values as read, handed to InternalPost next to the edited row.
  oldRow_ = *CurrentRow();
  editRow_ = oldRow_;
  modified_ = false;
  setState(TDataSetState::dsEdit);
  if (AfterEdit) AfterEdit(this);
}

void TDataSet::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EIBError(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão").arg(Name));
  DataEvent(TDataEvent::UpdateRecord);
  if (BeforePost) BeforePost(this);
  InternalBeforePost();
  // A required, writable field must not be null; the check throws before anything is written and
  // leaves the dataset in its edit or insert state.
  for (const auto& f : fields_)
    if (f->Required && !f->ReadOnly && editRow_.at(static_cast<size_t>(f->Index())).isNull())
      throw EIBError(QStringLiteral("O campo '%1' precisa ser preenchido").arg(f->DisplayLabel));
  const bool inserting = state_ == TDataSetState::dsInsert;
  // Each daRetry repeats the write; any other failure throws out of Post with the row still being
  // edited.
  while (!tryWrite(OnPostError, [&] { InternalPost(inserting, oldRow_, editRow_); })) {
  }
  if (inserting) {
    rows_.insert(rows_.begin() + insertAt_, editRow_);
    current_ = insertAt_;
    eof_ = bof_ = false;
  } else {
    rows_[static_cast<size_t>(current_)] = editRow_;
  }
  editRow_.clear();
  oldRow_.clear();
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (BeforeCancel) BeforeCancel(this);
  editRow_.clear();
  oldRow_.clear();
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterCancel) AfterCancel(this);
}

void TDataSet::Delete() {
  // A row that was never posted is simply discarded.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if (!CanModify()) throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
  if (IsEmpty()) throw EIBError(QStringLiteral("%1: não há registro para excluir").arg(Name));
  if (state_ == TDataSetState::dsEdit) Cancel();
  if (BeforeDelete) BeforeDelete(this);
  while (!tryWrite(OnDeleteError, [&] { InternalDelete(*CurrentRow()); })) {
  }
  rows_.erase(rows_.begin() + current_);
  // After the erase the following row sits at current_, so the search starts there and falls back
  // to earlier rows. Deleting index 4 of 5: the forward search tries a fetch, and failing that
  // settles on the last accepted row at 3 or below.
  int i = firstVisibleFrom(current_, 1);
  if (i < 0) i = current_ > 0 ? firstVisibleFrom(current_ - 1, -1) : -1;
  current_ = i;
  eof_ = i < 0;
  // bof_ is set when the new current row is buffer row 0 or no row is left.
  bof_ = i <= 0;
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterDelete) AfterDelete(this);
  if (AfterScroll) AfterScroll(this);
}
