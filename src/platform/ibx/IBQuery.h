#pragma once
// A query whose rows can be browsed both ways (a TDataSet over one select).
// Reopened with the same select text in the same transaction, it runs the
// statement it prepared before: a form reopening it on every move (another
// goods, another search) prepares it once. The kept statement is let go when
// the transaction ends or is committed retaining, so it never holds the
// table against another station's schema change.
#include "ibx/DB.h"
#include "ibx/IBDatabase.h"
#include <memory>

class IBStatement;

class TIBCustomDataSet : public TDataSet, public IBStatementOwner {
public:
  explicit TIBCustomDataSet(TComponent* owner = nullptr);
  ~TIBCustomDataSet() override;

  TIBDatabase* Database() const { return db_; }
  void SetDatabase(TIBDatabase* db);
  TIBTransaction* Transaction() const { return tr_; }
  void SetTransaction(TIBTransaction* tr);
  bool ParamCheck = true;

  void TransactionEnded() override;
  void TransactionRetained() override;
  void DatabaseClosed() override;
  void TransactionDestroyed(TIBTransaction* t) override;
  void DatabaseDestroyed(TIBDatabase* db) override;

  // Whether a closed dataset holds its prepared statement for the next open.
  bool StatementKept() const { return kept_ != nullptr; }

protected:
  // The select to run, with its parameters.
  virtual QString SelectSQL() const = 0;
  virtual TParams& SelectParams() = 0;
  void InternalOpen(std::vector<TFieldDef>& fieldDefs) override;
  bool InternalFetch(Row& row) override;
  void InternalClose() override;
  // Runs one other statement (insert, update, delete) on this dataset's
  // transaction. Returns the rows an update or delete reached (-1 for any
  // other statement).
  int ExecStatement(const QString& sql, const TParams& params);

  TIBDatabase* db_ = nullptr;
  TIBTransaction* tr_ = nullptr;
  std::unique_ptr<IBStatement> stmt_;

private:
  std::unique_ptr<IBStatement> kept_;  // prepared, no cursor open
  QString keptSql_, openSql_;
  bool keptParamCheck_ = true, openParamCheck_ = true;
  bool releaseOnClose_ = false;  // the open statement outlived a retaining commit
};

class TIBQuery : public TIBCustomDataSet {
public:
  explicit TIBQuery(TComponent* owner = nullptr);
  QString ClassName() const override { return QStringLiteral("TIBQuery"); }

  TStringList* SQL() { return &sql_; }
  TParams* Params();
  TParam* ParamByName(const QString& name) { return Params()->ParamByName(name); }
  // Runs a statement that returns no rows.
  void ExecSQL();
  void Prepare() { Params(); }

protected:
  QString SelectSQL() const override { return sql_.Text(); }
  TParams& SelectParams() override { Params(); return params_; }

private:
  TStringList sql_;
  TParams params_;
  QString parsedFor_;
  bool paramsStale_ = true;
};
