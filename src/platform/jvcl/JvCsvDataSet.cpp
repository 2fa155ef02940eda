/*
 * Reads a delimited text file whole when the dataset opens and then serves its rows from memory.
 * InternalOpen turns FieldDef into field definitions, decodes the file as Windows-1252 and unifies
 * its line breaks. It maps the header's columns, or the definition order, to fields and converts
 * each non-blank line into a Row. InternalFetch hands those rows out in order through next_, and
 * InternalClose drops them. SplitLine cuts both the header and the data lines.
 */
#include "jvcl/JvCsvDataSet.h"
#include "rtl/Win1252.h"
#include <QFile>

TJvCsvDataSet::TJvCsvDataSet(TComponent* owner) : TDataSet(owner) {}

// A quote starts a quoted value only when just blanks precede it, and those blanks are dropped.
// Inside quotes "" gives one quote and a lone quote closes. Text after the closing quote is kept.
// Example: a,"x""y" z, gives "a", then x"y z, then "". The last value is always added, so an empty
// line yields one empty value.
QStringList TJvCsvDataSet::SplitLine(const QString& line, QChar separator) {
  QStringList out;
  QString cur;
  bool quoted = false, wasQuoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
          cur += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cur += c;
      }
    } else if (c == QLatin1Char('"') && cur.trimmed().isEmpty() && !wasQuoted) {
      cur.clear();
      quoted = wasQuoted = true;
    } else if (c == separator) {
      out << cur;
      cur.clear();
      wasQuoted = false;
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

namespace {
// Defaults to text of 80 characters when no type is given.
struct CsvField {
  QString name;
  TFieldType type = TFieldType::ftString;
  int size = 80;
};

// Items are split on commas, with empty ones skipped, and names are upper-cased. The first
// character after the colon picks the type: '%' integer, '&' float, '@' date. Any other character
// keeps text and sizes it by the digits after it. "NOME:$40" gives text of 40. "NOME:40" reads '4'
// as the type character and "0" as the size, so it stays at 80. Items with no name are dropped.
std::vector<CsvField> parseFieldDef(const QString& def) {
  std::vector<CsvField> out;
  for (const QString& raw : def.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    CsvField f;
    const QString item = raw.trimmed();
    f.name = item.section(QLatin1Char(':'), 0, 0).trimmed().toUpper();
    const QString tipo = item.section(QLatin1Char(':'), 1).trimmed();
    if (!tipo.isEmpty()) {
      const QChar t = tipo[0];
      const int size = tipo.mid(1).toInt();
      if (t == QLatin1Char('%')) f.type = TFieldType::ftInteger;
      else if (t == QLatin1Char('&')) f.type = TFieldType::ftFloat;
      else if (t == QLatin1Char('@')) f.type = TFieldType::ftDate;
      else if (size > 0) f.size = size;
    }
    if (!f.name.isEmpty()) out.push_back(f);
  }
  return out;
}
}  // namespace

// The field definitions are pushed before the file is read. An empty FileName or a file that
// cannot be opened therefore gives an empty dataset that still has its fields.
void TJvCsvDataSet::InternalOpen(std::vector<TFieldDef>& fieldDefs) {
  rows_.clear();
  next_ = 0;
  const std::vector<CsvField> fields = parseFieldDef(FieldDef);
  if (fields.empty()) throw Exception(QStringLiteral("%1: nenhum campo definido (FieldDef)").arg(Name));
  for (const CsvField& f : fields) {
    TFieldDef d;
    d.Name = f.name;
    d.DataType = f.type;
    d.Size = f.type == TFieldType::ftString ? f.size : 0;
    fieldDefs.push_back(d);
  }

  QFile file(FileName);
  if (FileName.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  QString text = win1252::decode(file.readAll());
  // CRLF is replaced first, so it becomes one break rather than two, and then any lone CR is
  // replaced.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));

  // Which field each column of the file fills.
  std::vector<int> columnField;
  int first = 0;
  if (HasHeaderRow) {
    while (first < lines.size() && lines[first].trimmed().isEmpty()) ++first;
    if (first < lines.size()) {
      for (const QString& h : SplitLine(lines[first], Separator)) {
        const QString name = h.trimmed().toUpper();
        int index = -1;
        // Names are compared trimmed and upper-cased. A name defined twice matches its last
        // definition.
        for (size_t i = 0; i < fields.size(); ++i)
          if (fields[i].name == name) index = static_cast<int>(i);
        if (index < 0)
          throw Exception(QStringLiteral("%1: a coluna \"%2\" do cabeçalho de %3 não está na definição de campos (%4)")
                              .arg(Name, h.trimmed(), FileName, FieldDef));
        columnField.push_back(index);
      }
      ++first;
    }
  } else {
    // Without a header, the columns fill the fields in definition order.
    for (size_t i = 0; i < fields.size(); ++i) columnField.push_back(static_cast<int>(i));
  }

  for (int l = first; l < lines.size(); ++l) {
    if (lines[l].trimmed().isEmpty()) continue;
    const QStringList values = SplitLine(lines[l], Separator);
    // Cells that get no value stay null. Values beyond the mapped columns are ignored.
    Row row(fields.size());
    for (int c = 0; c < values.size() && c < static_cast<int>(columnField.size()); ++c) {
      const CsvField& f = fields[static_cast<size_t>(columnField[static_cast<size_t>(c)])];
      QVariant& cell = row[static_cast<size_t>(columnField[static_cast<size_t>(c)])];
      const QString v = values[c];
      switch (f.type) {
        case TFieldType::ftInteger: {
          bool ok = false;
          const qlonglong x = v.trimmed().toLongLong(&ok);
          // A value that does not convert leaves the cell null; the same holds for floats and
          // dates.
          if (ok) cell = x;
          break;
        }
        case TFieldType::ftFloat: {
          bool ok = false;
          // A decimal comma is accepted, so "1,5" reads as 1.5. With the default ',' separator
          // this only arrives inside quotes.
          const double x = QString(v.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
          if (ok) cell = x;
          break;
        }
        case TFieldType::ftDate: {
          const QDate d = QDate::fromString(v.trimmed(), QStringLiteral("dd/MM/yyyy"));
          if (d.isValid()) cell = d;
          break;
        }
        // Text is cut to the field's size and is not trimmed.
        default: cell = v.left(f.size); break;
      }
    }
    rows_.push_back(std::move(row));
  }
}

bool TJvCsvDataSet::InternalFetch(Row& row) {
  // Each call copies the next row. It returns false once all rows are used.
  if (next_ >= rows_.size()) return false;
  row = rows_[next_++];
  return true;
}

void TJvCsvDataSet::InternalClose() {
  rows_.clear();
  next_ = 0;
}
