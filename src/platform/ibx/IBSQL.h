#pragma once
// A statement that runs once and reads its rows forward only. The current
// row stays in the client's buffers: a field's value is decoded when it is
// read, and the typed reads (a column index found once with FieldIndex) give
// Currency, trimmed text and dates with no variant in between.
#include "ibx/DB.h"
#include "ibx/IBDatabase.h"
#include "rtl/Currency.h"
#include <memory>

class IBStatement;

class TIBSQL : public TComponent, public IBStatementOwner, public TFieldValueSource {
public:
  explicit TIBSQL(TComponent* owner = nullptr);
  ~TIBSQL() override;
  QString ClassName() const override { return QStringLiteral("TIBSQL"); }

  TIBDatabase* Database() const { return db_; }
  void SetDatabase(TIBDatabase* db);
  TIBTransaction* Transaction() const { return tr_; }
  void SetTransaction(TIBTransaction* tr);
  TStringList* SQL() { return &sql_; }
  bool ParamCheck = true;
  bool GoToFirstRecordOnExecute = true;

  void Prepare();
  // Runs the statement; a select (or a selectable procedure) fetches its first row.
  void ExecQuery();
  void Next();
  void Close();
  bool Open() const { return open_; }
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  int RecordCount() const { return fetched_; }
  int RowsAffected();

  TParams* Params();
  TParam* ParamByName(const QString& name);
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField* Fields(int i) const { return fields_.at(static_cast<size_t>(i)).get(); }
  TField* FieldByName(const QString& name) const;
  TField* FindField(const QString& name) const;
  TField* Current(int i) const { return Fields(i); }

  // The column's index (prepares the statement when needed); an unknown
  // name raises as FieldByName does.
  int FieldIndex(const QString& name);
  // The current row's values by column index; at Eof or closed every column
  // reads as NULL (0, empty text, invalid date).
  bool IsNullAt(int i) const;
  qint64 Int64At(int i) const;
  double DoubleAt(int i) const;
  Currency CurrencyAt(int i) const;
  QString TextAt(int i) const;  // trailing blanks dropped
  QDate DateAt(int i) const;
  QTime TimeAt(int i) const;
  QDateTime DateTimeAt(int i) const;

  // The prepared statement is let go when the transaction ends or is
  // committed retaining (a cursor still open then is let go when closed),
  // so it never holds a table against another station's schema change; the
  // next run prepares it again, with its parameters and fields as they were.
  void TransactionEnded() override;
  void TransactionRetained() override;
  void DatabaseClosed() override;
  void TransactionDestroyed(TIBTransaction* t) override;
  void DatabaseDestroyed(TIBDatabase* db) override;

protected:
  QVariant FieldValue(int index) const override;
  void SetFieldValue(int index, const QVariant& value) override;

private:
  void unprepare();
  void release();
  bool onRow() const { return open_ && !eof_ && fetched_ > 0 && stmt_; }
  TIBDatabase* db_ = nullptr;
  TIBTransaction* tr_ = nullptr;
  TStringList sql_;
  TParams params_;
  std::unique_ptr<IBStatement> stmt_;
  std::vector<std::unique_ptr<TField>> fields_;
  bool open_ = false, eof_ = true, bof_ = true, releaseOnClose_ = false;
  int rowsKept_ = 0;  // a released statement's count
  int fetched_ = 0;
};
