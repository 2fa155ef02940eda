#pragma once
// One prepared statement of the client library: named parameters, fetching
// rows converted to program values. Used by TIBSQL and the datasets.
#include "ibx/DB.h"
#include "ibx/IBDatabase.h"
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
  bool Fetch(Row& row);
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
