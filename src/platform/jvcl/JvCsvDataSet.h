#pragma once
// A read-only dataset over a comma-separated text file (Windows-1252).
//
// FieldDef names the fields: "CODIGO,NOME" (text of up to 80 characters), or
// with a type and size after a colon: "CODIGO:%" (integer), "VALOR:&"
// (number), "DATA:@" (date dd/mm/yyyy), "NOME:$40" (text of 40). With
// HasHeaderRow the first line names the file's columns; each must be one of
// the defined fields (any other name is an error when the file is opened).
// A value may be enclosed in double quotes ("" inside stands for one quote).
// A missing file opens as an empty dataset.
#include "ibx/DB.h"
#include <QStringList>

class TJvCsvDataSet : public TDataSet {
public:
  explicit TJvCsvDataSet(TComponent* owner = nullptr);
  QString ClassName() const override { return QStringLiteral("TJvCsvDataSet"); }

  QString FileName;
  QString FieldDef;
  bool HasHeaderRow = true;
  QChar Separator = QLatin1Char(',');

  // Splits one line into its values.
  static QStringList SplitLine(const QString& line, QChar separator);

protected:
  void InternalOpen(std::vector<TFieldDef>& fieldDefs) override;
  bool InternalFetch(Row& row) override;
  void InternalClose() override;

private:
  std::vector<Row> rows_;
  size_t next_ = 0;
};
