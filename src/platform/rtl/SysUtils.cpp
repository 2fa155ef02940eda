/*
 * Implements the class library's runtime helpers: exceptions and Abort, a replaceable clock,
 * integer, float, date and time reading and writing, case conversion, one-based string helpers and
 * file name helpers. Every number, date and time conversion reads the global FormatSettings for
 * its separators, date order, century window and names, so changing it changes how every such text
 * is read and written. Conversions come in sets: the Try form returns false and writes its output
 * only on success, the Str form raises EConvertError quoting the text, and the Def form returns
 * the given default. Number text goes through the NumberText helpers, from 18 significant digits
 * for pictures and 15 for the general form.
 */
#include "SysUtils.h"
#include "NumberText.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

Exception::Exception(const QString& message) : Message(message) {}

const char* Exception::what() const noexcept {
  // The UTF-8 bytes are kept in a member, so the returned pointer stays valid until the next call
  // or the exception's destruction.
  utf8_ = Message.toUtf8();
  return utf8_.constData();
}

void Abort() { throw EAbort(); }


TFormatSettings FormatSettings;

// ---------------------------------------------------------------------------
// Clock

namespace {
std::function<QDateTime()>& clockOverride() {
  // A function-local static is built on first use; an empty function means the system clock.
  static std::function<QDateTime()> f;
  return f;
}
}  // namespace

QDateTime Now() {
  const auto& f = clockOverride();
  return f ? f() : QDateTime::currentDateTime();
}
QDate Date() { return Now().date(); }
QTime Time() { return Now().time(); }
// Passing an empty function restores the system clock.
void SetClockForTesting(std::function<QDateTime()> clock) { clockOverride() = std::move(clock); }

// ---------------------------------------------------------------------------
// Numbers

QString IntToStr(qint64 value) { return QString::number(value); }

QString FormatFloat(const QString& format, double value) {
  // NaN and infinities are handled first because decimalFromDouble would turn them into zero.
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  return rtl::detail::applyPicture(format, rtl::detail::decimalFromDouble(value, 18), FormatSettings);
}

QString FloatToStr(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  return rtl::detail::generalText(rtl::detail::decimalFromDouble(value, 15), 15, FormatSettings);
}

namespace {

// Only space and tab count as blanks when reading numbers, dates and times, unlike Trim, which
// drops every character up to 0x20.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Reads optional leading blanks, a sign, a '$' or "0x" hex prefix, then digits up to the end; a
// trailing blank, or no digit after the prefix, makes it false. "-$FF" gives -255.
bool parseInt64(const QString& s, qint64& out) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
    negative = s[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < n && s[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == QLatin1Char('0') && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  if (i >= n) return false;
  // A negative number may reach 2^63, so "-9223372036854775808" is read.
  const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
  quint64 mag = 0;
  for (; i < n; ++i) {
    const int d = base == 16 ? hexValue(s[i]) : (s[i].unicode() >= '0' && s[i].unicode() <= '9' ? s[i].unicode() - '0' : -1);
    if (d < 0) return false;
    // Tests mag × base + d ≤ limit as mag ≤ (limit - d) / base, so nothing wraps: with limit
    // 9223372036854775807, digit 8 fails once mag reaches 922337203685477580.
    if (mag > (limit - quint64(d)) / quint64(base)) return false;
    mag = mag * quint64(base) + quint64(d);
  }
  // Unsigned negation turns a magnitude of 2^63 into the most negative qint64.
  out = negative ? qint64(quint64(0) - mag) : qint64(mag);
  return true;
}

// Builds an ASCII copy with '.' as the point and no '+' sign, the form from_chars reads whatever
// the desktop locale; at least one digit must appear before or after the separator, so ",5" is
// read and a lone "," is not.
bool parseFloat(const QString& s, double& out) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && isBlank(s[i])) ++i;
  std::string ascii;
  if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
    if (s[i] == QLatin1Char('-')) ascii.push_back('-');
    ++i;
  }
  int digits = 0;
  auto isDigit = [&](qsizetype k) { return k < n && s[k].unicode() >= '0' && s[k].unicode() <= '9'; };
  while (isDigit(i)) {
    ascii.push_back(char(s[i].unicode()));
    ++digits;
    ++i;
  }
  if (i < n && s[i] == FormatSettings.DecimalSeparator) {
    ascii.push_back('.');
    ++i;
    while (isDigit(i)) {
      ascii.push_back(char(s[i].unicode()));
      ++digits;
      ++i;
    }
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
    ascii.push_back('e');
    ++i;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
      ascii.push_back(char(s[i].unicode()));
      ++i;
    }
    // An exponent letter needs at least one digit after its optional sign.
    if (!isDigit(i)) return false;
    while (isDigit(i)) {
      ascii.push_back(char(s[i].unicode()));
      ++i;
    }
  }
  while (i < n && isBlank(s[i])) ++i;
  if (i != n) return false;
  double v = 0;
  const char* begin = ascii.data();
  const char* end = begin + ascii.size();
  const auto r = std::from_chars(begin, end, v);
  // A value out of the double range, or one that reads as infinite, is rejected.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

[[noreturn]] void invalidInteger(const QString& s) {
  throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(s));
}

}  // namespace

bool TryStrToInt64(const QString& s, qint64& value) { return parseInt64(s, value); }

bool TryStrToInt(const QString& s, int& value) {
  qint64 v = 0;
  if (!parseInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  value = int(v);
  return true;
}

int StrToInt(const QString& s) {
  int v = 0;
  if (!TryStrToInt(s, v)) invalidInteger(s);
  return v;
}

qint64 RoundToInt64(double value) {
  // roundl takes halves away from zero (2.5 gives 3, -2.5 gives -3), unlike Currency::FromDouble,
  // which takes them to even.
  const long double r = std::roundl(static_cast<long double>(value));
  // The negated test also rejects NaN; 2^63 is excluded because it does not fit in qint64.
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) throw EOverflow(FloatToStr(value));
  return static_cast<qint64>(r);
}

// Either step may raise EOverflow, one for the double range and one for the int range.
int RoundToInt(double value) { return Int64ToInt(RoundToInt64(value)); }

int Int64ToInt(qint64 value) {
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    throw EOverflow(IntToStr(value));
  return static_cast<int>(value);
}

qint64 StrToInt64(const QString& s) {
  qint64 v = 0;
  if (!parseInt64(s, v)) invalidInteger(s);
  return v;
}

int StrToIntDef(const QString& s, int defaultValue) {
  int v = 0;
  return TryStrToInt(s, v) ? v : defaultValue;
}

bool TryStrToFloat(const QString& s, double& value) { return parseFloat(s, value); }

double StrToFloat(const QString& s) {
  double v = 0;
  if (!parseFloat(s, v)) throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(s));
  return v;
}

double StrToFloatDef(const QString& s, double defaultValue) {
  double v = 0;
  return parseFloat(s, v) ? v : defaultValue;
}

// ---------------------------------------------------------------------------
// Dates and times

namespace {

// Blanks are skipped before every number and separator, so "1 / 2 / 3" reads like "1/2/3".
struct Scanner {
  const QString& s;
  qsizetype pos = 0;
  void blanks() {
    while (pos < s.size() && isBlank(s[pos])) ++pos;
  }
  // Up to four digits, as the class library reads the parts of a date.
  bool number(int& value, int& length) {
    blanks();
    value = 0;
    length = 0;
    // Reading stops once the value reaches 1000, so "12345" yields 1234 and leaves the 5 to fail
    // the next test.
    while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9' && value < 1000) {
      value = value * 10 + (s[pos].unicode() - '0');
      ++length;
      ++pos;
    }
    return length > 0;
  }
  bool character(QChar c) {
    blanks();
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool atEnd() {
    blanks();
    return pos == s.size();
  }
};

// The order of day, month and year in the short date format.
enum class DateOrder { DMY, MDY, YMD };
// YMD when 'y' comes before both 'd' and 'm', MDY when 'm' comes before 'd', otherwise DMY:
// "dd/mm/yyyy" is DMY and "yyyy-mm-dd" is YMD.
DateOrder dateOrder() {
  const QString f = FormatSettings.ShortDateFormat.toLower();
  const qsizetype d = f.indexOf(QLatin1Char('d')), m = f.indexOf(QLatin1Char('m')), y = f.indexOf(QLatin1Char('y'));
  if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m)) return DateOrder::YMD;
  if (m >= 0 && d >= 0 && m < d) return DateOrder::MDY;
  return DateOrder::DMY;
}

}  // namespace

bool TryStrToDate(const QString& s, QDate& value) {
  Scanner sc{s};
  int n1, l1, n2, l2, n3 = 0, l3 = 0;
  // At least two numbers joined by the date separator are needed; a third is optional.
  if (!sc.number(n1, l1) || !sc.character(FormatSettings.DateSeparator) || !sc.number(n2, l2)) return false;
  const bool three = sc.character(FormatSettings.DateSeparator);
  if (three && !sc.number(n3, l3)) return false;
  if (!sc.atEnd()) return false;
  int y, m, d, yLen;
  const DateOrder order = dateOrder();
  if (!three) {
    // With two numbers the current year from the clock is used, and both MDY and YMD read month
    // then day.
    y = Date().year();
    yLen = 4;
    if (order == DateOrder::MDY) {
      m = n1;
      d = n2;
    } else if (order == DateOrder::DMY) {
      d = n1;
      m = n2;
    } else {
      m = n1;
      d = n2;
    }
  } else if (order == DateOrder::DMY) {
    d = n1, m = n2, y = n3, yLen = l3;
  } else if (order == DateOrder::MDY) {
    m = n1, d = n2, y = n3, yLen = l3;
  } else {
    y = n1, yLen = l1, m = n2, d = n3;
  }
  // A year written in one or two digits goes into the century of first, the earliest year the
  // window allows, and moves up one century when it lands before first.
  if (yLen <= 2) {
    const int first = Date().year() - FormatSettings.TwoDigitYearCenturyWindow;
    y += first / 100 * 100;
    // A window of 0 never moves the year up, leaving it in first's century, which is then the
    // current one.
    if (FormatSettings.TwoDigitYearCenturyWindow > 0 && y < first) y += 100;
  }
  if (y < 1) return false;
  const QDate date(y, m, d);
  // QDate rejects impossible days and months, such as a 31 in February or a month of 13.
  if (!date.isValid()) return false;
  value = date;
  return true;
}

QDate StrToDate(const QString& s) {
  QDate d;
  if (!TryStrToDate(s, d)) throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(s));
  return d;
}

QDate StrToDateDef(const QString& s, const QDate& defaultValue) {
  QDate d;
  return TryStrToDate(s, d) ? d : defaultValue;
}

bool TryStrToTime(const QString& s, QTime& value) {
  Scanner sc{s};
  int h, lh, mi, lm, sec = 0, ls = 0, ms = 0;
  if (!sc.number(h, lh) || !sc.character(FormatSettings.TimeSeparator) || !sc.number(mi, lm)) return false;
  if (sc.character(FormatSettings.TimeSeparator)) {
    if (!sc.number(sec, ls)) return false;
    // Fractions of a second follow either the decimal separator or '.', and their digits count as
    // milliseconds as written, so ",5" gives 5 ms.
    if (sc.character(FormatSettings.DecimalSeparator) || sc.character(QLatin1Char('.'))) {
      int lz;
      if (!sc.number(ms, lz)) return false;
    }
  }
  if (!sc.atEnd()) return false;
  const QTime t(h, mi, sec, ms);
  // QTime rejects hours from 24, minutes and seconds from 60 and milliseconds from 1000.
  if (!t.isValid()) return false;
  value = t;
  return true;
}

QTime StrToTime(const QString& s) {
  QTime t;
  if (!TryStrToTime(s, t)) throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(s));
  return t;
}

namespace {

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

void appendFormat(QString& out, const QString& format, const QDate& d, const QTime& t, int depth) {
  // Nested formats ('ddddd', 't', 'c') recurse; beyond depth 2 nothing more is written, which ends
  // formats that name each other.
  if (depth > 2) return;
  const TFormatSettings& fs = FormatSettings;
  QChar lastToken;
  qsizetype i = 0;
  const qsizetype n = format.size();
  auto run = [&](QChar c) {
    qsizetype k = i;
    while (k < n && format[k].toLower() == c) ++k;
    const int count = int(k - i);
    i = k;
    return count;
  };
  while (i < n) {
    const QChar c = format[i];
    const QChar lc = c.toLower();
    // Quoted text is copied without its quotes; an unmatched quote copies the rest of the format.
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype end = format.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? n : end;
      out += format.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (c == QLatin1Char('/')) {
      out += fs.DateSeparator;
      ++i;
      continue;
    }
    if (c == QLatin1Char(':')) {
      out += fs.TimeSeparator;
      ++i;
      continue;
    }
    QChar token = lc;
    // An 'm' after an 'h' token means minutes; only letters update lastToken, so "hh:mm" and "hh
    // mm" both give minutes.
    if (token == QLatin1Char('m') && lastToken == QLatin1Char('h')) token = QLatin1Char('n');
    if (lc.isLetter()) lastToken = token;
    if (lc == QLatin1Char('d')) {
      const int k = run(lc);
      if (k == 1) out += QString::number(d.day());
      else if (k == 2) out += two(d.day());
      else if (k == 3) out += fs.ShortDayNames[d.dayOfWeek() % 7];
      else if (k == 4) out += fs.LongDayNames[d.dayOfWeek() % 7];
      else if (k == 5) appendFormat(out, fs.ShortDateFormat, d, t, depth + 1);
      else appendFormat(out, fs.LongDateFormat, d, t, depth + 1);
    } else if (lc == QLatin1Char('m')) {
      const int k = run(lc);
      if (token == QLatin1Char('n')) out += k == 1 ? QString::number(t.minute()) : two(t.minute());
      else if (k == 1) out += QString::number(d.month());
      else if (k == 2) out += two(d.month());
      else if (k == 3) out += fs.ShortMonthNames[d.month() - 1];
      else out += fs.LongMonthNames[d.month() - 1];
    } else if (lc == QLatin1Char('y')) {
      const int k = run(lc);
      // One or two 'y' both write two digits; three or more write at least four.
      if (k <= 2) out += two(d.year() % 100);
      else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    } else if (lc == QLatin1Char('h')) {
      const int k = run(lc);
      out += k == 1 ? QString::number(t.hour()) : two(t.hour());
    } else if (lc == QLatin1Char('n')) {
      const int k = run(lc);
      out += k == 1 ? QString::number(t.minute()) : two(t.minute());
    } else if (lc == QLatin1Char('s')) {
      const int k = run(lc);
      out += k == 1 ? QString::number(t.second()) : two(t.second());
    } else if (lc == QLatin1Char('z')) {
      const int k = run(lc);
      // A single 'z' writes the milliseconds unpadded; two or more pad them to three digits.
      out += k == 1 ? QString::number(t.msec()) : QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
    } else if (lc == QLatin1Char('t')) {
      const int k = run(lc);
      // A single 't' writes the short time format, two or more the long one.
      appendFormat(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, d, t, depth + 1);
    } else if (lc == QLatin1Char('c')) {
      // 'c' consumes one character, so "cc" writes date and time twice.
      ++i;
      appendFormat(out, fs.ShortDateFormat, d, t, depth + 1);
      // The time part is left out at midnight, which is also why the QDate overload, passing
      // midnight, writes the date alone.
      if (t != QTime(0, 0)) {
        out += QLatin1Char(' ');
        appendFormat(out, fs.LongTimeFormat, d, t, depth + 1);
      }
    } else {
      out += c;
      ++i;
    }
  }
}

}  // namespace

QString FormatDateTime(const QString& format, const QDateTime& dt) {
  // Invalid input gives an empty text rather than a formatted one.
  if (!dt.isValid()) return {};
  QString out;
  appendFormat(out, format, dt.date(), dt.time(), 0);
  return out;
}

QString FormatDateTime(const QString& format, const QDate& d) {
  if (!d.isValid()) return {};
  QString out;
  appendFormat(out, format, d, QTime(0, 0), 0);
  return out;
}

QString FormatDateTime(const QString& format, const QTime& t) {
  if (!t.isValid()) return {};
  QString out;
  // A time alone sits on the class library's day zero.
  appendFormat(out, format, QDate(1899, 12, 30), t, 0);
  return out;
}

QString DateToStr(const QDate& d) { return FormatDateTime(FormatSettings.ShortDateFormat, d); }
QString TimeToStr(const QTime& t) { return FormatDateTime(FormatSettings.LongTimeFormat, t); }
QString DateTimeToStr(const QDateTime& dt) { return FormatDateTime(QStringLiteral("c"), dt); }

QDate IncMonth(const QDate& d, int months) { return d.addMonths(months); }

// Qt's 1 (Monday) to 7 (Sunday) becomes 1 for Sunday, 2 for Monday and 7 for Saturday.
int DayOfWeek(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

QDate EncodeDate(int year, int month, int day) {
  const QDate d(year, month, day);
  // QDate itself accepts years outside 1 to 9999, so the range is tested here as well.
  if (year < 1 || year > 9999 || !d.isValid()) throw EConvertError(QStringLiteral("Data inválida"));
  return d;
}

void DecodeDate(const QDate& d, int& year, int& month, int& day) {
  year = d.year();
  month = d.month();
  day = d.day();
}

// ---------------------------------------------------------------------------
// Text

QString Copy(const QString& s, int index, int count) {
  // One-based: an index below 1 counts from the first character, and a count past the end is cut
  // by mid, so Copy("abcdef", 2, 3) is "bcd".
  if (index < 1) index = 1;
  if (count <= 0 || index > s.size()) return {};
  return s.mid(index - 1, count);
}

int Pos(const QString& sub, const QString& s) {
  if (sub.isEmpty()) return 0;
  // One-based, 0 when not found because indexOf gives -1; an empty sub also gives 0.
  return int(s.indexOf(sub)) + 1;
}

namespace {
bool trimmable(QChar c) { return c.unicode() <= 0x20; }
}  // namespace

QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && trimmable(s[i])) ++i;
  return s.mid(i);
}

QString TrimRight(const QString& s) {
  qsizetype e = s.size();
  while (e > 0 && trimmable(s[e - 1])) --e;
  return s.left(e);
}

QString Trim(const QString& s) { return TrimLeft(TrimRight(s)); }

// Only ASCII letters change, so accented letters stay as they are; AnsiUpperCase and AnsiLowerCase
// use Qt's Unicode mapping instead.
QString UpperCase(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
  return out;
}

QString LowerCase(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
  return out;
}

QString AnsiUpperCase(const QString& s) { return s.toUpper(); }
QString AnsiLowerCase(const QString& s) { return s.toLower(); }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString StringOfChar(QChar c, int count) { return count > 0 ? QString(count, c) : QString(); }

QString QuotedStr(const QString& s) {
  QString inner = s;
  // Inner quotes are doubled: it's becomes 'it''s'.
  inner.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// ---------------------------------------------------------------------------
// Files

namespace {
qsizetype lastSeparator(const QString& f) {
  // Both '/' and '\' count; with neither the result is -1, so the path is empty and the name is
  // the whole text.
  return std::max(f.lastIndexOf(QLatin1Char('/')), f.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

bool FileExists(const QString& fileName) {
  const QFileInfo fi(fileName);
  return fi.exists() && !fi.isDir();
}

bool DirectoryExists(const QString& dir) { return QFileInfo(dir).isDir(); }

// False for a directory or a missing file as well as for a failed removal.
bool DeleteFile(const QString& fileName) { return FileExists(fileName) && QFile::remove(fileName); }

QString ExtractFilePath(const QString& fileName) { return fileName.left(lastSeparator(fileName) + 1); }

QString ExtractFileName(const QString& fileName) { return fileName.mid(lastSeparator(fileName) + 1); }

QString ExtractFileExt(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // A dot counts only after the last separator, so "dir.d/file" has no extension; the extension
  // includes its dot.
  return dot > lastSeparator(fileName) ? fileName.mid(dot) : QString();
}

QString ChangeFileExt(const QString& fileName, const QString& ext) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // "a.txt" with ".bak" gives "a.bak"; a name without extension just gets ext appended.
  return (dot > lastSeparator(fileName) ? fileName.left(dot) : fileName) + ext;
}
