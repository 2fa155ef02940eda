/*
 * Binds a dataset to a transaction and a connection, and runs its select through an IBStatement.
 * On open, TIBCustomDataSet prepares and executes the select. On close, it keeps the prepared
 * statement together with the text and ParamCheck it was prepared with, so that a later open with
 * the same text in the still-running transaction skips the prepare. The transaction's
 * notifications drop that kept statement when the transaction ends, is retained, loses its
 * connection or is destroyed. TIBQuery supplies the select from its SQL list and parses parameter
 * names from that text only when the text has changed.
 */
#include "IBQuery.h"
#include "IBStatement.h"

TIBCustomDataSet::TIBCustomDataSet(TComponent* owner) : TDataSet(owner) {}

TIBCustomDataSet::~TIBCustomDataSet() {
  if (tr_) tr_->RemoveStatement(this);
}

void TIBCustomDataSet::SetDatabase(TIBDatabase* db) {
  if (db_ == db) return;
  Close();
  kept_.reset();
  db_ = db;
  // A dataset given a connection takes that connection's default transaction only when it has no
  // transaction yet.
  if (!tr_ && db_) SetTransaction(db_->DefaultTransaction);
}

void TIBCustomDataSet::SetTransaction(TIBTransaction* tr) {
  if (tr_ == tr) return;
  Close();
  kept_.reset();
  // Leaves the old transaction's list, so that transaction no longer notifies this dataset.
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
  const QString sql = SelectSQL();
  // All four must hold for reuse; a changed text, a changed ParamCheck or an ended transaction
  // leads to a fresh prepare.
  if (kept_ && keptSql_ == sql && keptParamCheck_ == ParamCheck && tr_ && tr_->InTransaction()) {
    stmt_ = std::move(kept_);
  } else {
    kept_.reset();
    stmt_ = std::make_unique<IBStatement>(db_, tr_);
    stmt_->Prepare(sql, ParamCheck);
  }
  // A fresh open is not marked for release; only a retaining commit during this open sets the
  // mark.
  releaseOnClose_ = false;
  openSql_ = sql;
  openParamCheck_ = ParamCheck;
  stmt_->Execute(SelectParams());
  fieldDefs = stmt_->Fields();
}

bool TIBCustomDataSet::InternalFetch(Row& row) { return stmt_ && stmt_->Fetch(row); }

void TIBCustomDataSet::InternalClose() {
  kept_.reset();
  // Kept only while its transaction goes on (a statement prepared before the
  // transaction started is never reused in another).
  if (stmt_ && stmt_->Prepared() && !releaseOnClose_ && tr_ && tr_->InTransaction()) {
    // Closing the cursor leaves the kept statement prepared with no result set open.
    stmt_->CloseCursor();
    // The text it was prepared from: the select may have changed since.
    keptSql_ = openSql_;
    keptParamCheck_ = openParamCheck_;
    kept_ = std::move(stmt_);
  }
  // Frees the statement when it was not kept; after the move above, this does nothing.
  stmt_.reset();
  releaseOnClose_ = false;
}

int TIBCustomDataSet::ExecStatement(const QString& sql, const TParams& params) {
  if (!tr_) throw EIBError(QStringLiteral("%1: sem transação").arg(Name));
  IBStatement st(db_ ? db_ : tr_->DefaultDatabase(), tr_);
  st.Prepare(sql, true);
  st.Execute(params);
  return st.IsUpdateOrDelete() ? st.RowsAffected() : -1;
}

void TIBCustomDataSet::TransactionEnded() {
  Close();
  kept_.reset();
}

void TIBCustomDataSet::TransactionRetained() {
  kept_.reset();
  // The statement open now is not kept at its next close.
  if (stmt_) releaseOnClose_ = true;
}

void TIBCustomDataSet::DatabaseClosed() {
  Close();
  stmt_.reset();
  kept_.reset();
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
    // Any edit of the text closes the dataset and makes the next Params call parse the names
    // again.
    paramsStale_ = true;
  };
}

TParams* TIBQuery::Params() {
  if (paramsStale_) {
    std::vector<QString> names;
    // With ParamCheck off, the text is not parsed and the parameter list is rebuilt empty.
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
  // Prepares a fresh statement on every call and never keeps it.
  IBStatement st(db_, tr_);
  st.Prepare(sql_.Text(), ParamCheck);
  st.Execute(*Params());
}
