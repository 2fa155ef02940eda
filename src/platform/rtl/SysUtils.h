#pragma once
// Exceptions shared by every layer: the program's errors carry a message in
// Portuguese that a form can show as it stands.
#include <QString>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <exception>
#include <functional>

class Exception : public std::exception {
public:
  explicit Exception(const QString& message = {});
  ~Exception() override = default;
  QString Message;
  virtual QString ClassName() const { return QStringLiteral("Exception"); }
  const char* what() const noexcept override;

private:
  mutable QByteArray utf8_;
};

// The silent exception: a refusal or a cancelled operation ends with it and
// no message is shown.
class EAbort : public Exception {
public:
  EAbort() : Exception(QStringLiteral("Operation aborted")) {}
  QString ClassName() const override { return QStringLiteral("EAbort"); }
};

class EConvertError : public Exception {
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// Throws EAbort.
[[noreturn]] void Abort();

// A file could not be opened, read or written. ErrorCode follows the class
// library's numbering (2 file not found, 3 invalid file name, 5 access denied,
// 100 read beyond end of file, 101 disk full, 103 file not open).
class EInOutError : public Exception {
public:
  EInOutError(int code, const QString& message) : Exception(message), ErrorCode(code) {}
  QString ClassName() const override { return QStringLiteral("EInOutError"); }
  int ErrorCode;
};

// Integer or fixed-point division by zero.
class EDivByZero : public Exception {
public:
  EDivByZero() : Exception(QStringLiteral("Division by zero")) {}
  QString ClassName() const override { return QStringLiteral("EDivByZero"); }
};

// A value beyond the range of its type (currency, a scaled column, an
// integer): the program's refusal of a figure too large to keep, with the
// figure when it is known.
class EOverflow : public Exception {
public:
  EOverflow() : Exception(QStringLiteral("Valor acima do limite que o sistema guarda!")) {}
  explicit EOverflow(const QString& valor)
      : Exception(QStringLiteral("O valor %1 passa do limite que o sistema guarda!").arg(valor)) {}
  QString ClassName() const override { return QStringLiteral("EOverflow"); }
};

// ---------------------------------------------------------------------------
// Format settings: how numbers and dates are written and read as text. One
// process-wide object holds the Brazilian conventions the program works with
// (decimal comma, thousands dot, dates dd/mm/yy, times hh:mm:ss).
struct TFormatSettings {
  QChar DecimalSeparator = QLatin1Char(',');
  QChar ThousandSeparator = QLatin1Char('.');
  QChar DateSeparator = QLatin1Char('/');
  QChar TimeSeparator = QLatin1Char(':');
  QString ShortDateFormat = QStringLiteral("dd/mm/yy");
  QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
  QString ShortTimeFormat = QStringLiteral("hh:mm");
  QString LongTimeFormat = QStringLiteral("hh:mm:ss");
  // A two-digit year is placed in the hundred years that begin this many
  // years before the current one (in 2026: 75 is 2075, 76 is 1976).
  int TwoDigitYearCenturyWindow = 50;
  QString ShortMonthNames[12] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
  QString LongMonthNames[12] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
  // Sunday first.
  QString ShortDayNames[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  QString LongDayNames[7] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira", "sábado"};
};
extern TFormatSettings FormatSettings;

// ---------------------------------------------------------------------------
// Clock. Now() is the workstation's date and time; tests may replace the
// clock (an empty function restores the real one).
QDateTime Now();
QDate Date();
QTime Time();
void SetClockForTesting(std::function<QDateTime()> clock);

// ---------------------------------------------------------------------------
// Numbers as text.
QString IntToStr(qint64 value);
// Formats with a picture: "0" a digit always written, "#" a digit written
// only when significant, "," (before the decimal point) groups thousands,
// the first "." marks the decimals; text in quotes and other characters are
// copied. The value is rounded half away from zero at the last decimal the
// picture shows, judged on its decimal expansion to 18 significant digits
// (2.675, held as 2.67499999999999982..., gives 2,67 with "0.00").
// A value that rounds to zero is written without a minus sign.
QString FormatFloat(const QString& format, double value);
// The shortest text with up to 15 significant digits ("1234,5", "0,1",
// "1E20" for very large or small magnitudes).
QString FloatToStr(double value);
// The nearest whole number (halves away from zero), or EOverflow when it is
// beyond the 64-bit or 32-bit range or not a number: never a wrapped figure.
qint64 RoundToInt64(double value);
int RoundToInt(double value);
// A 64-bit whole number as a 32-bit one; EOverflow beyond its range.
int Int64ToInt(qint64 value);

// Text to numbers. Each conversion raises EConvertError with the class
// library's message ("'12a' não é um número inteiro válido") for text that is
// not a number; the Def variants return the default instead, the Try
// variants report success.
// Integers: leading blanks and a sign are accepted, "$" or "0x" introduce
// hexadecimal digits; trailing blanks are not accepted.
int StrToInt(const QString& s);
qint64 StrToInt64(const QString& s);
int StrToIntDef(const QString& s, int defaultValue);
bool TryStrToInt(const QString& s, int& value);
bool TryStrToInt64(const QString& s, qint64& value);
// Floating point with the decimal separator of FormatSettings (the comma);
// no thousands separators; an exponent ("1,5E3") is accepted; blanks around
// the number are accepted.
double StrToFloat(const QString& s);
double StrToFloatDef(const QString& s, double defaultValue);
bool TryStrToFloat(const QString& s, double& value);

// ---------------------------------------------------------------------------
// Dates and times as text.
// Reads day/month/year (or day/month, the current year) separated by the
// date separator; one or two digits for day and month; a year of one or two
// digits is placed by the century window, a longer year taken as it stands.
// Raises EConvertError "'31/02/24' não é uma data válida".
QDate StrToDate(const QString& s);
QDate StrToDateDef(const QString& s, const QDate& defaultValue);
bool TryStrToDate(const QString& s, QDate& value);
// Reads hours:minutes[:seconds[.milliseconds]]; raises EConvertError
// "'25:00' não é uma hora válida".
QTime StrToTime(const QString& s);
bool TryStrToTime(const QString& s, QTime& value);
// A null date or time gives the empty text.
QString DateToStr(const QDate& d);              // ShortDateFormat
QString TimeToStr(const QTime& t);              // LongTimeFormat
QString DateTimeToStr(const QDateTime& dt);     // date, and the time when not midnight
// Patterns: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm
// mmmm (minutes right after h or hh), yy yyyy, h hh, n nn, s ss, z zzz,
// t (short time), tt (long time), c (short date and long time), "/" the
// date separator, ":" the time separator, text in quotes copied.
QString FormatDateTime(const QString& format, const QDateTime& dt);
QString FormatDateTime(const QString& format, const QDate& d);
QString FormatDateTime(const QString& format, const QTime& t);
// Month arithmetic: a day missing from the target month becomes its last day.
QDate IncMonth(const QDate& d, int months = 1);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(const QDate& d);
// Raises EConvertError "Data inválida" for an impossible date.
QDate EncodeDate(int year, int month, int day);
void DecodeDate(const QDate& d, int& year, int& month, int& day);

// ---------------------------------------------------------------------------
// Text. Positions count from 1.
// Characters index..index+count-1 of s; an index below 1 counts as 1, a range
// past the end is cut.
QString Copy(const QString& s, int index, int count);
// Position of the first occurrence of sub in s, 0 when absent or sub empty.
int Pos(const QString& sub, const QString& s);
// Remove blanks and control characters (everything up to U+0020).
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// Only the letters a-z / A-Z change.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
// Every letter, accented ones too.
QString AnsiUpperCase(const QString& s);
QString AnsiLowerCase(const QString& s);
// Case-insensitive equality (every letter).
bool SameText(const QString& a, const QString& b);
QString StringOfChar(QChar c, int count);
// The text in single quotes, inner quotes doubled.
QString QuotedStr(const QString& s);

// ---------------------------------------------------------------------------
// Files. Both "/" and "\" separate folders.
bool FileExists(const QString& fileName);
bool DirectoryExists(const QString& dir);
bool DeleteFile(const QString& fileName);
QString ExtractFilePath(const QString& fileName);  // with the trailing separator
QString ExtractFileName(const QString& fileName);
QString ExtractFileExt(const QString& fileName);   // with the dot
QString ChangeFileExt(const QString& fileName, const QString& ext);
