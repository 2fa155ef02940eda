/*
 * Wraps one Firebird/InterBase DSQL statement handle: it prepares SQL text with ":NAME"
 * parameters, binds a parameter set, runs it, and decodes the result columns straight from the
 * client's buffers. Prepare rewrites named parameters to "?", allocates the statement, describes
 * its output and input areas, and builds `fields_` from the output columns. Execute binds each
 * parameter by its position in `paramNames_` and either opens a cursor or keeps a procedure's
 * single row. FetchRow and Fetch then read rows into the output buffers, where Value and the As*
 * readers decode them. Prepare must come before Execute, and Execute before any fetch; Free or a
 * new Prepare drops the statement and its descriptor areas.
 */
#include "IBStatement.h"
#include "IBStatus.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <ibase.h>
#include <cmath>
#include <cstring>

namespace {

// The type code that fieldType maps to ftBoolean and that Execute uses to bind a one-byte boolean.
constexpr int kSqlBoolean = 32764;
// Offset between the server's day number and QDate's Julian day: an ISC_DATE of 0 becomes Julian
// day 2400001, and fromDate subtracts the same amount, so the two conversions invert each other.
constexpr qint64 kMjdToJulian = 2400001;

// Turns a failed status vector into a thrown error through IBCheck, so every call site below stops
// at the first failing client call.
void check(ISC_STATUS_ARRAY& s) { IBCheck(reinterpret_cast<long*>(s)); }

// Allocates a zeroed descriptor area with room for n variables, and always at least one, so the
// first describe can report the real count in sqld.
XSQLDA* allocDa(int n) {
  const size_t size = XSQLDA_LENGTH(n < 1 ? 1 : n);
  auto* da = static_cast<XSQLDA*>(calloc(1, size));
  da->version = SQLDA_VERSION1;
  da->sqln = static_cast<short>(n < 1 ? 1 : n);
  return da;
}

// Column, table and alias names come back blank-padded, so trailing blanks are chopped after
// decoding.
QString ident(const char* s, short len) {
  QString v = win1252::decode(s, len);
  while (v.endsWith(QLatin1Char(' '))) v.chop(1);
  return v;
}

// The low bit of sqltype only marks the column as nullable, so it is masked off before the switch;
// integer columns with a negative scale are NUMERIC/DECIMAL and map to ftBCD.
TFieldType fieldType(const XSQLVAR& v) {
  switch (v.sqltype & ~1) {
    case SQL_TEXT: return TFieldType::ftFixedChar;
    case SQL_VARYING: return TFieldType::ftString;
    case SQL_SHORT: return v.sqlscale < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case SQL_LONG: return v.sqlscale < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;
    case SQL_INT64: return v.sqlscale < 0 ? TFieldType::ftBCD : TFieldType::ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return TFieldType::ftFloat;
    case SQL_TYPE_DATE: return TFieldType::ftDate;
    case SQL_TYPE_TIME: return TFieldType::ftTime;
    case SQL_TIMESTAMP: return TFieldType::ftDateTime;
    case SQL_BLOB: return v.sqlsubtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case kSqlBoolean: return TFieldType::ftBoolean;
    default: return TFieldType::ftUnknown;
  }
}

// ISC_TIME counts tenths of a millisecond, so dividing by 10 gives milliseconds; for example
// 123456 becomes 12345 ms, and going back multiplies by 10, so the sub-millisecond digit is lost.
QDate toDate(ISC_DATE d) { return QDate::fromJulianDay(static_cast<qint64>(d) + kMjdToJulian); }
QTime toTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }
ISC_DATE fromDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - kMjdToJulian); }
ISC_TIME fromTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }

}  // namespace

// Holds the client library's descriptor areas and the storage their sqldata and sqlind pointers
// aim into; these buffers must outlive every execute and fetch that uses the descriptors.
struct IBStatement::Impl {
  XSQLDA* out = nullptr;
  XSQLDA* in = nullptr;
  std::vector<std::vector<char>> outBuf;
  std::vector<short> outInd;
  std::vector<std::vector<char>> inBuf;
  std::vector<short> inInd;
  // Statement type read back from isc_dsql_sql_info at prepare time, and compared with
  // isc_info_sql_stmt_* by IsSelect, IsUpdateOrDelete and Execute.
  int type = 0;
  bool cursorOpen = false;
  // Set when an execute procedure has already filled the output area, so the next FetchRow hands
  // that row out once without calling the server.
  bool singletonPending = false;
  ~Impl() {
    free(out);
    free(in);
  }
};

IBStatement::IBStatement(TIBDatabase* db, TIBTransaction* tr) : d_(std::make_unique<Impl>()), db_(db), tr_(tr) {}

// A destructor must not throw, so any failure while dropping the statement is swallowed.
IBStatement::~IBStatement() {
  try {
    Free();
  } catch (...) {
  }
}

// Scans the text once and copies it through, replacing each ":NAME" with "?" and recording NAME
// upper-cased in order; "SELECT * FROM T WHERE A = :id AND B = ':x'" becomes "... A = ? AND B =
// ':x'" with names {"ID"}.
QString IBStatement::ParseParams(const QString& sql, std::vector<QString>& names) {
  names.clear();
  QString out;
  out.reserve(sql.size());
  const qsizetype n = sql.size();
  auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    // Single-quoted strings and double-quoted names are copied whole; a doubled quote inside them
    // is an escaped quote and does not end them. An unterminated quote runs to the end of the
    // text.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      qsizetype j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
          break;
        }
        ++j;
      }
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
      if (j < 0) j = n - 1;
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
      j = j < 0 ? n - 1 : j + 1;
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
      qsizetype j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      names.push_back(sql.mid(i + 1, j - i - 1).toUpper());
      out += QLatin1Char('?');
      // The loop's ++i lands on the first character after the name.
      i = j - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// Any earlier statement is freed first, so a failed Prepare leaves no stale handle or field list
// behind.
void IBStatement::Prepare(const QString& sql, bool paramCheck) {
  Free();
  if (!db_ || !db_->Connected()) throw EIBError(QStringLiteral("Banco de dados não conectado."));
  if (!tr_) throw EIBError(QStringLiteral("Comando sem transação."));
  tr_->EnsureStarted();
  QString text = sql;
  paramNames_.clear();
  // Without paramCheck the text goes to the server unchanged, and paramNames_ stays empty, so
  // Execute later binds every marker as NULL.
  if (paramCheck) text = ParseParams(sql, paramNames_);
  const QByteArray bytes = win1252::encode(text);

  ISC_STATUS_ARRAY s;
  isc_stmt_handle h = 0;
  isc_dsql_allocate_statement(s, reinterpret_cast<isc_db_handle*>(db_->Handle()), &h);
  check(s);
  handle_ = h;
  d_->out = allocDa(1);
  IBCall chamada(db_);
  // Prepares with a one-variable output area; when the statement has more columns, sqld reports
  // the real count and the area is reallocated and described again below.
  isc_dsql_prepare(s, reinterpret_cast<isc_tr_handle*>(tr_->Handle()), &h, 0, bytes.constData(),
                   static_cast<unsigned short>(db_->SQLDialect), d_->out);
  // The status is recorded before the IBCall ends, as AnotaChamada requires, so that a lost
  // connection is noted even when the prepare fails.
  AnotaChamada(reinterpret_cast<long*>(s));
  chamada.Done();
  // On a prepare error the half-allocated statement is dropped with a separate status vector, so
  // that the original error in s is the one check throws.
  if (s[0] == 1 && s[1] > 0) {
    ISC_STATUS_ARRAY s2;
    isc_dsql_free_statement(s2, &h, DSQL_drop);
    handle_ = 0;
    check(s);
  }
  if (d_->out->sqld > d_->out->sqln) {
    const int n = d_->out->sqld;
    free(d_->out);
    d_->out = allocDa(n);
    isc_dsql_describe(s, &h, 1, d_->out);
    check(s);
  }
  // Statement type.
  const char item = isc_info_sql_stmt_type;
  char info[16];
  isc_dsql_sql_info(s, &h, 1, &item, sizeof info, info);
  check(s);
  if (info[0] == isc_info_sql_stmt_type) {
    const short len = static_cast<short>(isc_vax_integer(info + 1, 2));
    d_->type = static_cast<int>(isc_vax_integer(info + 3, len));
  }
  // Result columns.
  fields_.clear();
  XSQLDA* out = d_->out;
  d_->outBuf.assign(static_cast<size_t>(out->sqld), {});
  d_->outInd.assign(static_cast<size_t>(out->sqld), 0);
  // Each column gets its own buffer of sqllen+2 bytes, because VARYING data begins with a two-byte
  // length.
  for (int i = 0; i < out->sqld; ++i) {
    XSQLVAR& v = out->sqlvar[i];
    TFieldDef def;
    def.Name = ident(v.aliasname, v.aliasname_length);
    if (def.Name.isEmpty()) def.Name = ident(v.sqlname, v.sqlname_length);
    def.RelationName = ident(v.relname, v.relname_length);
    def.OriginName = ident(v.sqlname, v.sqlname_length);
    def.DataType = fieldType(v);
    def.Scale = -v.sqlscale;
    def.Size = v.sqllen;
    // Required is read from the nullable bit before the loop forces that bit on below.
    def.Required = (v.sqltype & 1) == 0;
    if (def.DataType == TFieldType::ftMemo || def.DataType == TFieldType::ftBlob || def.DataType == TFieldType::ftBoolean) def.Scale = 0;
    fields_.push_back(def);
    auto& buf = d_->outBuf[static_cast<size_t>(i)];
    buf.assign(static_cast<size_t>(v.sqllen) + 2, 0);
    v.sqldata = buf.data();
    v.sqlind = &d_->outInd[static_cast<size_t>(i)];
    // Every column is marked nullable, so that the library always writes its indicator, and isNull
    // can trust sqlind for each column.
    v.sqltype = static_cast<short>(v.sqltype | 1);
  }
  // Parameters.
  d_->in = allocDa(1);
  // The parameter area is sized the same way as the output area: describe once, and describe again
  // into a larger area when sqld exceeds sqln.
  isc_dsql_describe_bind(s, &h, 1, d_->in);
  check(s);
  if (d_->in->sqld > d_->in->sqln) {
    const int n = d_->in->sqld;
    free(d_->in);
    d_->in = allocDa(n);
    isc_dsql_describe_bind(s, &h, 1, d_->in);
    check(s);
  }
  // The count is checked only for parsed text; on a mismatch the statement is left prepared and
  // the call throws.
  if (paramCheck && static_cast<size_t>(d_->in->sqld) != paramNames_.size())
    throw EIBError(QStringLiteral("Número de parâmetros não confere com o comando SQL."));
}

bool IBStatement::IsSelect() const {
  return d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd;
}

bool IBStatement::IsUpdateOrDelete() const {
  return d_->type == isc_info_sql_stmt_update || d_->type == isc_info_sql_stmt_delete;
}

// Writes data as a new blob and stores its id into *id for the parameter buffer; an empty array
// yields an empty blob.
static void putBlob(ISC_STATUS_ARRAY& s, TIBDatabase* db, TIBTransaction* tr, const QByteArray& data, ISC_QUAD* id) {
  isc_blob_handle bh = 0;
  *id = ISC_QUAD{};
  isc_create_blob2(s, reinterpret_cast<isc_db_handle*>(db->Handle()), reinterpret_cast<isc_tr_handle*>(tr->Handle()), &bh, id, 0, nullptr);
  check(s);
  const char* p = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    // isc_put_segment takes an unsigned short length, so the data goes in chunks of at most 32000
    // bytes.
    const unsigned short chunk = static_cast<unsigned short>(qMin<qsizetype>(left, 32000));
    isc_put_segment(s, &bh, chunk, p);
    // On a failed segment the blob is cancelled with a separate status vector, and the segment's
    // own error is thrown.
    if (s[0] == 1 && s[1] > 0) {
      ISC_STATUS_ARRAY s2;
      isc_cancel_blob(s2, &bh);
      check(s);
    }
    p += chunk;
    left -= chunk;
  }
  isc_close_blob(s, &bh);
  check(s);
}

// Rebinds every parameter on each call: each marker gets its own buffer and indicator, and its
// sqltype is overwritten with the type of the value supplied, so the server converts to the
// column's declared type.
void IBStatement::Execute(const TParams& params) {
  if (!handle_) throw EIBError(QStringLiteral("Comando não preparado."));
  tr_->EnsureStarted();
  // Closes any cursor left open by a previous execute of this handle before running it again.
  CloseCursor();
  ISC_STATUS_ARRAY s;
  XSQLDA* in = d_->in;
  d_->inBuf.assign(static_cast<size_t>(in->sqld), {});
  d_->inInd.assign(static_cast<size_t>(in->sqld), 0);
  for (int i = 0; i < in->sqld; ++i) {
    XSQLVAR& v = in->sqlvar[i];
    auto& buf = d_->inBuf[static_cast<size_t>(i)];
    short& ind = d_->inInd[static_cast<size_t>(i)];
    v.sqlind = &ind;
    // Parameters are matched by position to the names Prepare found; a name missing from params,
    // or no name at all, binds NULL.
    const TParam* p = i < static_cast<int>(paramNames_.size()) ? params.FindParam(paramNames_[static_cast<size_t>(i)]) : nullptr;
    const int target = v.sqltype & ~1;
    // A NULL still gets a zeroed buffer of the declared size, so that sqldata is never left
    // dangling.
    if (!p || p->IsNull()) {
      ind = -1;
      buf.assign(static_cast<size_t>(v.sqllen) + 2, 0);
      v.sqldata = buf.data();
      v.sqltype = static_cast<short>(target | 1);
      continue;
    }
    const QVariant& val = p->Value();
    const int vt = val.typeId();
    // A blob parameter is written to the server before execute and bound by its id; a QByteArray
    // goes as raw bytes, anything else as Win-1252 text.
    if (target == SQL_BLOB) {
      const QByteArray bytes = vt == QMetaType::QByteArray ? val.toByteArray() : win1252::encode(val.toString());
      buf.assign(sizeof(ISC_QUAD), 0);
      putBlob(s, db_, tr_, bytes, reinterpret_cast<ISC_QUAD*>(buf.data()));
      v.sqltype = SQL_BLOB | 1;
    } else if (vt == QMetaType::Bool && target == kSqlBoolean) {
      buf.assign(1, val.toBool() ? 1 : 0);
      v.sqltype = kSqlBoolean | 1;
      v.sqllen = 1;
    } else if (vt == QMetaType::LongLong || vt == QMetaType::Int || vt == QMetaType::Bool || vt == QMetaType::UInt) {
      const qint64 x = val.toLongLong();
      buf.assign(sizeof x, 0);
      memcpy(buf.data(), &x, sizeof x);
      v.sqltype = SQL_INT64 | 1;
      v.sqlscale = 0;
      v.sqllen = sizeof x;
    } else if (vt == QMetaType::Double) {
      const double x = val.toDouble();
      buf.assign(sizeof x, 0);
      memcpy(buf.data(), &x, sizeof x);
      v.sqltype = SQL_DOUBLE | 1;
      v.sqlscale = 0;
      v.sqllen = sizeof x;
    } else if (vt == QMetaType::QDate) {
      const ISC_DATE x = fromDate(val.toDate());
      buf.assign(sizeof x, 0);
      memcpy(buf.data(), &x, sizeof x);
      v.sqltype = SQL_TYPE_DATE | 1;
      v.sqllen = sizeof x;
    } else if (vt == QMetaType::QTime) {
      const ISC_TIME x = fromTime(val.toTime());
      buf.assign(sizeof x, 0);
      memcpy(buf.data(), &x, sizeof x);
      v.sqltype = SQL_TYPE_TIME | 1;
      v.sqllen = sizeof x;
    } else if (vt == QMetaType::QDateTime) {
      const QDateTime dt = val.toDateTime();
      ISC_TIMESTAMP x{fromDate(dt.date()), fromTime(dt.time())};
      buf.assign(sizeof x, 0);
      memcpy(buf.data(), &x, sizeof x);
      v.sqltype = SQL_TIMESTAMP | 1;
      v.sqllen = sizeof x;
    } else {
      // Every other value binds as CHAR text: a QByteArray as is, anything else as Win-1252.
      const QByteArray bytes = vt == QMetaType::QByteArray ? val.toByteArray() : win1252::encode(val.toString());
      // sqllen is a short, so text longer than 32765 bytes is refused before it is bound.
      if (bytes.size() > 32765) throw EIBError(QStringLiteral("Parâmetro %1 longo demais.").arg(p->Name()));
      buf.assign(bytes.constData(), bytes.constData() + bytes.size());
      // An empty value still gets one byte of storage, so that sqldata points into the buffer
      // while sqllen stays 0.
      if (buf.empty()) buf.push_back(0);
      v.sqltype = SQL_TEXT | 1;
      v.sqlsubtype = 0;
      v.sqllen = static_cast<short>(bytes.size());
    }
    v.sqldata = buf.data();
  }
  isc_stmt_handle h = handle_;
  // A statement with no markers passes a null input area.
  XSQLDA* inDa = in->sqld > 0 ? in : nullptr;
  IBCall chamada(db_);
  // An execute procedure with outputs returns its one row through isc_dsql_execute2 straight into
  // the output area, with no cursor; any other statement uses plain execute, and only a select
  // leaves a cursor open.
  if (d_->type == isc_info_sql_stmt_exec_procedure && d_->out->sqld > 0) {
    isc_dsql_execute2(s, reinterpret_cast<isc_tr_handle*>(tr_->Handle()), &h, 1, inDa, d_->out);
    AnotaChamada(reinterpret_cast<long*>(s));
    chamada.Done();
    check(s);
    d_->singletonPending = true;
  } else {
    isc_dsql_execute(s, reinterpret_cast<isc_tr_handle*>(tr_->Handle()), &h, 1, inDa);
    AnotaChamada(reinterpret_cast<long*>(s));
    chamada.Done();
    check(s);
    d_->cursorOpen = IsSelect();
  }
}

// Returns the single procedure row once, or otherwise fetches the next cursor row into the output
// buffers. With no open cursor it returns false.
bool IBStatement::FetchRow() {
  if (d_->singletonPending) {
    d_->singletonPending = false;
    return true;
  }
  if (!d_->cursorOpen) return false;
  ISC_STATUS_ARRAY s;
  isc_stmt_handle h = handle_;
  IBCall chamada(db_);
  // A return code of 100 means the cursor is exhausted; that is not an error, so the status is
  // neither recorded nor checked, and the cursor is closed.
  const ISC_STATUS rc = isc_dsql_fetch(s, &h, 1, d_->out);
  if (rc != 100) AnotaChamada(reinterpret_cast<long*>(s));
  chamada.Done();
  if (rc == 100) {
    CloseCursor();
    return false;
  }
  check(s);
  return true;
}

// Copies the fetched row into variants; blob columns are read from the server here, one call per
// blob.
bool IBStatement::Fetch(Row& row) {
  if (!FetchRow()) return false;
  const int n = d_->out->sqld;
  row.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = Value(i);
  return true;
}

namespace {

// Throws for an index outside the described columns, or when nothing has been prepared.
const XSQLVAR& column(const XSQLDA* out, int i) {
  if (!out || i < 0 || i >= out->sqld) throw EIBError(QStringLiteral("Coluna %1 inexistente.").arg(i));
  return out->sqlvar[i];
}

// Valid only because Prepare forces every output column nullable, so sqlind is always written.
bool isNull(const XSQLVAR& v) { return *v.sqlind < 0; }

// memcpy reads the value regardless of its alignment inside the byte buffer.
template <class T>
T load(const char* p) {
  T x;
  memcpy(&x, p, sizeof x);
  return x;
}

// The stored integer of an integer or NUMERIC column.
bool scaled(const XSQLVAR& v, qint64& raw) {
  // Yields the raw stored integer; for a NUMERIC, 12.34 at scale -2 comes back as 1234, and the
  // caller applies sqlscale.
  switch (v.sqltype & ~1) {
    case SQL_SHORT: raw = load<short>(v.sqldata); return true;
    case SQL_LONG: raw = load<ISC_LONG>(v.sqldata); return true;
    case SQL_INT64: raw = load<ISC_INT64>(v.sqldata); return true;
    default: return false;
  }
}

// Returns 1 for n of 0 or less, so an integer column with scale 0 divides by 1.
qint64 pow10(int n) {
  qint64 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// CHAR and VARCHAR bytes without their trailing blanks.
bool textBytes(const XSQLVAR& v, const char*& p, qsizetype& len) {
  switch (v.sqltype & ~1) {
    case SQL_TEXT: p = v.sqldata; len = v.sqllen; break;
    // A VARYING value's first two bytes hold its length, and the text follows them.
    case SQL_VARYING: p = v.sqldata + 2; len = load<short>(v.sqldata); break;
    default: return false;
  }
  while (len > 0 && p[len - 1] == ' ') --len;
  return true;
}

// Reads a whole blob into memory, in segments of at most the 32768-byte buffer.
QByteArray readBlob(TIBDatabase* db, TIBTransaction* tr, const XSQLVAR& v) {
  ISC_STATUS_ARRAY s;
  ISC_QUAD id = load<ISC_QUAD>(v.sqldata);
  isc_blob_handle bh = 0;
  isc_open_blob2(s, reinterpret_cast<isc_db_handle*>(db->Handle()), reinterpret_cast<isc_tr_handle*>(tr->Handle()),
                 &bh, &id, 0, nullptr);
  check(s);
  QByteArray data;
  char seg[32768];
  unsigned short got = 0;
  for (;;) {
    const ISC_STATUS rc = isc_get_segment(s, &bh, &got, sizeof seg, seg);
    // isc_segment reports a segment larger than the buffer; the part received is appended and the
    // loop reads the rest.
    if (rc == 0 || rc == isc_segment) data.append(seg, got);
    else if (rc == isc_segstr_eof) break;
    else {
      // On any other error the blob is closed with a separate status vector, and the read error is
      // thrown.
      ISC_STATUS_ARRAY s2;
      isc_close_blob(s2, &bh);
      check(s);
    }
  }
  isc_close_blob(s, &bh);
  return data;
}

// A field over one value: the rare conversions (a number or a date typed as
// text) go through TField's own rules.
class UmValor : public TFieldValueSource {
public:
  explicit UmValor(QVariant v) : v_(std::move(v)) {}
  QVariant FieldValue(int) const override { return v_; }
  void SetFieldValue(int, const QVariant&) override {}

private:
  QVariant v_;
};

}  // namespace

bool IBStatement::IsNull(int i) const { return isNull(column(d_->out, i)); }

// Converts the column to the variant Fetch stores: integers as qlonglong, FLOAT widened to double,
// and a blob read from the server, decoded as Win-1252 when its subtype is 1. CHAR keeps its
// padding here, unlike AsText.
QVariant IBStatement::Value(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return QVariant();
  const char* p = v.sqldata;
  switch (v.sqltype & ~1) {
    case SQL_TEXT: return win1252::decode(p, v.sqllen);
    case SQL_VARYING: return win1252::decode(p + 2, load<short>(p));
    case SQL_SHORT: return qlonglong(load<short>(p));
    case SQL_LONG: return qlonglong(load<ISC_LONG>(p));
    case SQL_INT64: return qlonglong(load<ISC_INT64>(p));
    case SQL_FLOAT: return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_TYPE_DATE: return toDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME: return toTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
      const auto x = load<ISC_TIMESTAMP>(p);
      return QDateTime(toDate(x.timestamp_date), toTime(x.timestamp_time));
    }
    case kSqlBoolean: return *p != 0;
    case SQL_BLOB: {
      const QByteArray data = readBlob(db_, tr_, v);
      return v.sqlsubtype == 1 ? QVariant(win1252::decode(data)) : QVariant(data);
    }
    default: return QVariant();
  }
}

// A NUMERIC is divided by 10^scale and rounded: a raw 1267 at scale -2 gives 12.67, then 13.
// Non-integer columns go through TField conversion.
qint64 IBStatement::AsInt64(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return 0;
  qint64 raw;
  if (scaled(v, raw)) return v.sqlscale < 0 ? RoundToInt64(static_cast<double>(raw) / pow10(-v.sqlscale)) : raw;
  UmValor valor(Value(i));
  return TField(&valor, 0, fields_.at(static_cast<size_t>(i))).AsInt64();
}

double IBStatement::AsDouble(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return 0;
  qint64 raw;
  // The scale is applied in double arithmetic, so a raw 1234 at scale -2 gives 12.34.
  if (scaled(v, raw)) return static_cast<double>(raw) / pow10(-v.sqlscale);
  switch (v.sqltype & ~1) {
    case SQL_FLOAT: return load<float>(v.sqldata);
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(v.sqldata);
    default: break;
  }
  UmValor valor(Value(i));
  return TField(&valor, 0, fields_.at(static_cast<size_t>(i))).AsFloat();
}

// Integer and NUMERIC columns with at most four decimals convert exactly from the stored integer,
// for example FromScaled(1234, 2); wider scales, floats and everything else go through AsDouble.
Currency IBStatement::AsCurrency(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return Currency();
  qint64 raw;
  if (scaled(v, raw) && v.sqlscale >= -4) return Currency::FromScaled(raw, -v.sqlscale);
  return Currency::FromDouble(AsDouble(i));
}

// CHAR and VARCHAR are decoded from the buffer without a variant, and a blob is decoded as
// Win-1252 whatever its subtype; other types are formatted by TField, and trailing blanks are
// dropped in every case.
QString IBStatement::AsText(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return QString();
  const char* p;
  qsizetype len;
  if (textBytes(v, p, len)) return win1252::decode(p, len);
  QString t;
  if ((v.sqltype & ~1) == SQL_BLOB) {
    const QByteArray data = readBlob(db_, tr_, v);
    t = win1252::decode(data);
  } else {
    UmValor valor(Value(i));
    t = TField(&valor, 0, fields_.at(static_cast<size_t>(i))).AsString();
  }
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t;
}

// Reads DATE and TIMESTAMP directly; any other type goes through AsDateTime's TField conversion.
QDate IBStatement::AsDate(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return QDate();
  switch (v.sqltype & ~1) {
    case SQL_TYPE_DATE: return toDate(load<ISC_DATE>(v.sqldata));
    case SQL_TIMESTAMP: return toDate(load<ISC_TIMESTAMP>(v.sqldata).timestamp_date);
    default: return AsDateTime(i).date();
  }
}

// Reads TIME and TIMESTAMP directly; any other type goes through AsDateTime, where a TIME column
// takes the TField conversion path.
QTime IBStatement::AsTime(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return QTime();
  switch (v.sqltype & ~1) {
    case SQL_TYPE_TIME: return toTime(load<ISC_TIME>(v.sqldata));
    case SQL_TIMESTAMP: return toTime(load<ISC_TIMESTAMP>(v.sqldata).timestamp_time);
    default: return AsDateTime(i).time();
  }
}

QDateTime IBStatement::AsDateTime(int i) const {
  const XSQLVAR& v = column(d_->out, i);
  if (isNull(v)) return QDateTime();
  switch (v.sqltype & ~1) {
    // A DATE column becomes midnight, the start of its day.
    case SQL_TYPE_DATE: return toDate(load<ISC_DATE>(v.sqldata)).startOfDay();
    case SQL_TIMESTAMP: {
      const auto x = load<ISC_TIMESTAMP>(v.sqldata);
      return QDateTime(toDate(x.timestamp_date), toTime(x.timestamp_time));
    }
    default: break;
  }
  UmValor valor(Value(i));
  return TField(&valor, 0, fields_.at(static_cast<size_t>(i))).AsDateTime();
}

// Always drops a pending procedure row; a DSQL_close keeps the statement prepared, so it can be
// executed again. The close status is not checked.
void IBStatement::CloseCursor() {
  d_->singletonPending = false;
  if (!d_->cursorOpen) return;
  d_->cursorOpen = false;
  ISC_STATUS_ARRAY s;
  isc_stmt_handle h = handle_;
  isc_dsql_free_statement(s, &h, DSQL_close);
}

void IBStatement::Free() {
  // The descriptor areas go with the handle (a statement prepared again
  // allocates new ones).
  free(d_->out);
  free(d_->in);
  d_->out = d_->in = nullptr;
  fields_.clear();
  if (!handle_) return;
  d_->cursorOpen = false;
  d_->singletonPending = false;
  ISC_STATUS_ARRAY s;
  isc_stmt_handle h = handle_;
  handle_ = 0;
  // handle_ is cleared first, so a throwing or skipped drop never leaves it pointing at a dropped
  // statement; with no connected database the drop is skipped.
  if (db_ && db_->Connected()) isc_dsql_free_statement(s, &h, DSQL_drop);
}

// Sums the insert, update and delete counts of the last execute; select counts are ignored, and 0
// is returned when nothing is prepared.
int IBStatement::RowsAffected() {
  if (!handle_) return 0;
  ISC_STATUS_ARRAY s;
  isc_stmt_handle h = handle_;
  const char item = isc_info_sql_records;
  char buf[64];
  isc_dsql_sql_info(s, &h, 1, &item, sizeof buf, buf);
  check(s);
  if (buf[0] != isc_info_sql_records) return 0;
  int total = 0;
  // Skips the item byte and its two-byte length; each sub-item that follows is a kind byte, a
  // two-byte length and a value, up to isc_info_end.
  const char* p = buf + 3;
  while (*p != isc_info_end) {
    const char kind = *p++;
    const short len = static_cast<short>(isc_vax_integer(p, 2));
    p += 2;
    const int count = static_cast<int>(isc_vax_integer(p, len));
    p += len;
    if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count) total += count;
  }
  return total;
}
