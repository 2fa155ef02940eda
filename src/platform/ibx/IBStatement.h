#pragma once
// One prepared statement of the client library: named parameters, fetching
// rows converted to program values. Used by TIBSQL and the datasets.
#include "ibx/DB.h"
#include "ibx/IBDatabase.h"
#include "rtl/Currency.h"
#include <memory>

class IBStatement {
public:
  IBStatement(TIBDatabase* db, TIBTransaction* tr);
  ~IBStatement();
  IBStatement(const IBStatement&) = delete;
  IBStatement& operator=(const IBStatement&) = delete;

  // With paramCheck the ":NAME" parameters are found and replaced by "?";
  // without it the text goes as it stands (PSQL bodies).
  void Prepare(const QString& sql, bool paramCheck);
  bool Prepared() const { return handle_ != 0; }
  const std::vector<QString>& ParamNames() const { return paramNames_; }
  const std::vector<TFieldDef>& Fields() const { return fields_; }
  bool IsSelect() const;  // opens a cursor
  bool IsUpdateOrDelete() const;
  // Runs the statement; a select opens its cursor, an execute procedure with
  // results keeps its single row for Fetch.
  void Execute(const TParams& params);
  // The next row as variants (the datasets keep them).
  bool Fetch(Row& row);

  // The next row left in the client's buffers: the reads below decode the
  // column asked for straight from there, with no variant per value. Valid
  // until the next fetch. Numbers of the wrong kind convert as TField's do;
  // a NULL reads as 0, an empty text or an invalid date.
  bool FetchRow();
  bool IsNull(int i) const;
  QVariant Value(int i) const;        // the variant Fetch would hold
  qint64 AsInt64(int i) const;        // NUMERIC rounded to a whole number
  double AsDouble(int i) const;
  Currency AsCurrency(int i) const;   // exact for NUMERIC with up to 4 decimals
  QString AsText(int i) const;        // CHAR, VARCHAR, text BLOB; trailing blanks dropped
  QDate AsDate(int i) const;
  QTime AsTime(int i) const;
  QDateTime AsDateTime(int i) const;
  void CloseCursor();
  void Free();
  int RowsAffected();

  // Splits ":NAME" parameters out of a SQL text (strings, quoted names and
  // comments are left alone). Returns the text with "?" in their place.
  static QString ParseParams(const QString& sql, std::vector<QString>& names);

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  TIBDatabase* db_;
  TIBTransaction* tr_;
  unsigned int handle_ = 0;
  std::vector<QString> paramNames_;
  std::vector<TFieldDef> fields_;
};
