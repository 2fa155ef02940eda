#include "IBQuery.h"
#include "IBStatement.h"

TIBCustomDataSet::TIBCustomDataSet(TComponent* owner) : TDataSet(owner) {}

TIBCustomDataSet::~TIBCustomDataSet() {
  if (tr_) tr_->RemoveStatement(this);
}

void TIBCustomDataSet::SetDatabase(TIBDatabase* db) {
  if (db_ == db) return;
  Close();
  db_ = db;
  if (!tr_ && db_) SetTransaction(db_->DefaultTransaction);
}

void TIBCustomDataSet::SetTransaction(TIBTransaction* tr) {
  if (tr_ == tr) return;
  Close();
  if (tr_) tr_->RemoveStatement(this);
  tr_ = tr;
  if (tr_) {
    tr_->AddStatement(this);
    if (!db_) db_ = tr_->DefaultDatabase();
  }
}

void TIBCustomDataSet::InternalOpen(std::vector<TFieldDef>& fieldDefs) {
  if (!db_ && tr_) db_ = tr_->DefaultDatabase();
  if (!tr_ && db_) SetTransaction(db_->DefaultTransaction);
  stmt_ = std::make_unique<IBStatement>(db_, tr_);
  stmt_->Prepare(SelectSQL(), ParamCheck);
  stmt_->Execute(SelectParams());
  fieldDefs = stmt_->Fields();
}

bool TIBCustomDataSet::InternalFetch(Row& row) { return stmt_ && stmt_->Fetch(row); }

void TIBCustomDataSet::InternalClose() { stmt_.reset(); }

int TIBCustomDataSet::ExecStatement(const QString& sql, const TParams& params) {
  if (!tr_) throw EIBError(QStringLiteral("%1: sem transação").arg(Name));
  IBStatement st(db_ ? db_ : tr_->DefaultDatabase(), tr_);
  st.Prepare(sql, true);
  st.Execute(params);
  return st.IsUpdateOrDelete() ? st.RowsAffected() : -1;
}

void TIBCustomDataSet::TransactionEnded() { Close(); }

void TIBCustomDataSet::DatabaseClosed() {
  Close();
  stmt_.reset();
}

void TIBCustomDataSet::TransactionDestroyed(TIBTransaction* t) {
  if (tr_ != t) return;
  DatabaseClosed();
  tr_ = nullptr;
}

void TIBCustomDataSet::DatabaseDestroyed(TIBDatabase* db) {
  if (db_ != db) return;
  DatabaseClosed();
  db_ = nullptr;
}

// ---------------------------------------------------------------------------

TIBQuery::TIBQuery(TComponent* owner) : TIBCustomDataSet(owner) {
  sql_.OnChange = [this] {
    Close();
    paramsStale_ = true;
  };
}

TParams* TIBQuery::Params() {
  if (paramsStale_) {
    std::vector<QString> names;
    if (ParamCheck) IBStatement::ParseParams(sql_.Text(), names);
    params_.Rebuild(names);
    paramsStale_ = false;
  }
  return &params_;
}

void TIBQuery::ExecSQL() {
  Close();
  if (!db_ && tr_) db_ = tr_->DefaultDatabase();
  if (!tr_ && db_) SetTransaction(db_->DefaultTransaction);
  if (!tr_) throw EIBError(QStringLiteral("%1: sem transação").arg(Name));
  IBStatement st(db_, tr_);
  st.Prepare(sql_.Text(), ParamCheck);
  st.Execute(*Params());
}
