/*
 * Implements a forward-only statement that keeps one prepared IBStatement, its parameters and one
 * TField per column. Each TField reads its value back through FieldValue and the typed reads,
 * which answer only while onRow holds. Changing the text, the database or the transaction
 * unprepares the statement and discards the fields. release, called when the transaction ends or
 * is retained, drops only the statement and keeps the parameters, the fields and the affected-row
 * count, so the next Prepare recreates the statement and can reuse the same TField objects.
 */
#include "IBSQL.h"
#include "IBStatement.h"

TIBSQL::TIBSQL(TComponent* owner) : TComponent(owner) {
  // A changed text discards both the statement and its fields.
  sql_.OnChange = [this] { unprepare(); };
}

TIBSQL::~TIBSQL() {
  // Errors from closing the cursor are swallowed here.
  try {
    unprepare();
  } catch (...) {
  }
  if (tr_) tr_->RemoveStatement(this);
}

void TIBSQL::SetDatabase(TIBDatabase* db) {
  if (db_ == db) return;
  unprepare();
  db_ = db;
  if (!tr_ && db_) SetTransaction(db_->DefaultTransaction);
}

void TIBSQL::SetTransaction(TIBTransaction* tr) {
  if (tr_ == tr) return;
  unprepare();
  if (tr_) tr_->RemoveStatement(this);
  tr_ = tr;
  if (tr_) {
    tr_->AddStatement(this);
    if (!db_) db_ = tr_->DefaultDatabase();
  }
}

void TIBSQL::unprepare() {
  Close();
  stmt_.reset();
  fields_.clear();
}

void TIBSQL::Prepare() {
  // After a release, stmt_ is null, so the statement is prepared again.
  if (stmt_ && stmt_->Prepared()) return;
  if (!db_ && tr_) db_ = tr_->DefaultDatabase();
  stmt_ = std::make_unique<IBStatement>(db_, tr_);
  stmt_->Prepare(sql_.Text(), ParamCheck);
  params_.Rebuild(stmt_->ParamNames());
  // Prepared again after a release: the same text gives the same fields,
  // and whoever holds one keeps it.
  if (!fields_.empty() && fields_.size() == stmt_->Fields().size()) return;
  fields_.clear();
  // Each field's index is its column position, which the value reads use.
  for (size_t i = 0; i < stmt_->Fields().size(); ++i)
    fields_.push_back(std::make_unique<TField>(this, static_cast<int>(i), stmt_->Fields()[i]));
}

TParams* TIBSQL::Params() {
  // Once prepared, the list that Prepare built from the statement is returned as is.
  if (!stmt_) {
    // Parameters are known from the text alone; no round trip needed.
    std::vector<QString> names;
    if (ParamCheck) IBStatement::ParseParams(sql_.Text(), names);
    params_.Rebuild(names);
  }
  return &params_;
}

TParam* TIBSQL::ParamByName(const QString& name) { return Params()->ParamByName(name); }

void TIBSQL::ExecQuery() {
  Close();
  Prepare();
  // A new run forgets the count a released statement left behind.
  rowsKept_ = 0;
  stmt_->Execute(params_);
  // A statement that is not a select but has output columns also counts as open, so its row can be
  // read.
  open_ = stmt_->IsSelect() || !fields_.empty();
  fetched_ = 0;
  eof_ = false;
  bof_ = true;
  if (open_ && GoToFirstRecordOnExecute) Next();
  if (!open_) eof_ = true;
}

void TIBSQL::Next() {
  if (!open_ || eof_) return;
  if (stmt_->FetchRow()) {
    ++fetched_;
    // Bof stays true on the first row: ExecQuery fetches row 1 with Bof true, and the next Next
    // makes fetched_ 2 and Bof false.
    if (fetched_ > 1) bof_ = false;
  } else {
    eof_ = true;
  }
}

void TIBSQL::Close() {
  if (stmt_) stmt_->CloseCursor();
  open_ = false;
  eof_ = true;
  // Performs the release that was put off because the cursor was still open at a retaining commit.
  if (releaseOnClose_) release();
}

// Lets the prepared statement go; parameters and fields stay for the next
// run, which prepares it again.
void TIBSQL::release() {
  releaseOnClose_ = false;
  if (!stmt_) return;
  // Only a non-select's count is saved; a failing count leaves 0.
  if (stmt_->Prepared() && !stmt_->IsSelect()) {
    try {
      rowsKept_ = stmt_->RowsAffected();
    } catch (...) {
      rowsKept_ = 0;
    }
  }
  open_ = false;
  eof_ = true;
  stmt_.reset();
}

int TIBSQL::RowsAffected() { return stmt_ ? stmt_->RowsAffected() : rowsKept_; }

TField* TIBSQL::FindField(const QString& name) const {
  for (const auto& f : fields_)
    if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TField* TIBSQL::FieldByName(const QString& name) const {
  TField* f = FindField(name);
  if (!f) throw EIBError(QStringLiteral("Campo '%1' não encontrado").arg(name));
  return f;
}

QVariant TIBSQL::FieldValue(int index) const { return onRow() ? stmt_->Value(index) : QVariant(); }

int TIBSQL::FieldIndex(const QString& name) {
  // Prepares first, so the fields exist before the name is looked up.
  Prepare();
  return FieldByName(name)->Index();
}

bool TIBSQL::IsNullAt(int i) const { return !onRow() || stmt_->IsNull(i); }
qint64 TIBSQL::Int64At(int i) const { return onRow() ? stmt_->AsInt64(i) : 0; }
double TIBSQL::DoubleAt(int i) const { return onRow() ? stmt_->AsDouble(i) : 0; }
Currency TIBSQL::CurrencyAt(int i) const { return onRow() ? stmt_->AsCurrency(i) : Currency(); }
QString TIBSQL::TextAt(int i) const { return onRow() ? stmt_->AsText(i) : QString(); }
QDate TIBSQL::DateAt(int i) const { return onRow() ? stmt_->AsDate(i) : QDate(); }
QTime TIBSQL::TimeAt(int i) const { return onRow() ? stmt_->AsTime(i) : QTime(); }
QDateTime TIBSQL::DateTimeAt(int i) const { return onRow() ? stmt_->AsDateTime(i) : QDateTime(); }

void TIBSQL::SetFieldValue(int, const QVariant&) {
  throw EIBError(QStringLiteral("Os campos de um comando são somente leitura."));
}

void TIBSQL::TransactionEnded() {
  Close();
  release();
}

void TIBSQL::TransactionRetained() {
  if (open_)
    releaseOnClose_ = true;  // the cursor goes on after a retaining commit
  else
    release();
}

void TIBSQL::DatabaseClosed() {
  Close();
  // Unlike release, this discards the fields as well, so the next Prepare builds new TField
  // objects.
  stmt_.reset();
  fields_.clear();
}

void TIBSQL::TransactionDestroyed(TIBTransaction* t) {
  if (tr_ != t) return;
  DatabaseClosed();
  tr_ = nullptr;
}

void TIBSQL::DatabaseDestroyed(TIBDatabase* db) {
  if (db_ != db) return;
  DatabaseClosed();
  db_ = nullptr;
}
