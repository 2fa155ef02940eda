/*
 * Implements Currency arithmetic, its text conversions and the reading of written figures, all on
 * the signed 64-bit count of ten-thousandths. Products and quotients are formed in 128 bits and
 * narrowed by fromWide, which raises EOverflow when the result leaves the qint64 range. Text is
 * read by readScaled: TryStrToFloat checks the syntax, then the digits are read again exactly, so
 * rounding works on the written digits and never on a nearest double. CurrToStr and FormatCurr
 * hand the exact count to the NumberText helpers as a four-decimal DecimalNumber. FiguraEscrita
 * only rewrites a text into sign, digits and decimal comma, and reads no value.
 */
#include "Currency.h"
#include "NumberText.h"
#include "SysUtils.h"
#include <QRegularExpression>
#include <limits>
#include <string>

namespace {

// Narrows a 128-bit product or quotient; the EOverflow it raises carries no message.
Currency fromWide(__int128 v) {
  if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min()) throw EOverflow();
  return Currency::FromRaw(static_cast<qint64>(v));
}

}  // namespace

Currency Currency::FromDouble(double v) {
  // The count is formed and rounded in extended precision, ties to even.
  const long double count = std::nearbyintl(static_cast<long double>(v) * Scale);
  // The negated test also rejects NaN, since every comparison with NaN is false; the upper bound
  // is exclusive because 2^63 itself does not fit in qint64.
  if (!(count >= -9223372036854775808.0L && count < 9223372036854775808.0L)) throw EOverflow(FloatToStr(v));
  return FromRaw(static_cast<qint64>(count));
}

Currency Currency::FromScaled(qint64 count, int decimals) {
  __int128 v = count;
  // Example: count 12345 with 2 decimals is multiplied by 10 twice, giving 1234500, which is
  // 123,45; with 4 or more decimals the loop does not run.
  for (int i = decimals; i < 4; ++i) v *= 10;
  // The message shows the figure built from the count and decimals as passed, not the scaled
  // value.
  if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
    throw EOverflow(rtl::detail::generalText(rtl::detail::decimalFromScaled(count, decimals), 19, FormatSettings));
  return FromRaw(static_cast<qint64>(v));
}

Currency Currency::operator*(Currency o) const {
  // Example: 1,5 × 2,25 is 15000 × 22500 = 337500000, divided by 10000 gives 33750, which is
  // 3,375; integer division truncates toward zero.
  return fromWide(static_cast<__int128>(raw_) * o.raw_ / Scale);
}

Currency Currency::operator/(Currency o) const {
  if (o.raw_ == 0) throw EDivByZero();
  // Example: 1 / 3 is 10000 × 10000 / 30000 = 3333, which is 0,3333.
  return fromWide(static_cast<__int128>(raw_) * Scale / o.raw_);
}

QString CurrToStr(Currency c) {
  return rtl::detail::generalText(rtl::detail::decimalFromScaled(c.Raw(), 4), 19, FormatSettings);
}

QString FormatCurr(const QString& format, Currency c) {
  return rtl::detail::applyPicture(format, rtl::detail::decimalFromScaled(c.Raw(), 4), FormatSettings);
}

namespace {

// The text read exactly as a count of 10^-places units (0 to 4 places), the
// digits beyond rounded halves to even or halves away from zero.
bool readScaled(const QString& s, int places, bool halvesToEven, qint64& value) {
  // The double is discarded; the call only proves the text has float syntax, which the exact read
  // below relies on.
  double check = 0;
  if (!TryStrToFloat(s, check)) return false;
  // Same syntax as a float; read again exactly: digits, the count of
  // decimals, the exponent.
  std::string digits;
  int decimals = 0, exponent = 0;
  bool negative = false, inFraction = false;
  const QString t = Trim(s);
  qsizetype i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negative = t[i++] == QLatin1Char('-');
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit()) {
      digits.push_back(char(c.unicode()));
      if (inFraction) ++decimals;
    } else if (c == FormatSettings.DecimalSeparator) {
      inFraction = true;
    } else {
      // After the syntax check, the only other character left can be the exponent letter, so
      // everything after it is the signed exponent.
      exponent = t.mid(i + 1).toInt();
      break;
    }
  }
  // Example: "1,23456" at 4 places has digits 123456, 5 decimals and exponent 0, so shift is -1
  // and the count is 12345.6 before rounding.
  long shift = long(exponent) - decimals + places;  // count = digits x 10^shift
  const size_t first = digits.find_first_not_of('0');
  // Without leading zeros the digit count measures significance; an all-zero text becomes empty,
  // which is zero.
  digits = first == std::string::npos ? std::string() : digits.substr(first);
  // With more than one digit below the whole digit string being cut, the value is under a tenth of
  // the last unit and cannot reach half, so it becomes zero.
  if (shift < 0 && size_t(-shift) > digits.size() + 1) {
    digits.clear();  // far below the last decimal: rounds to zero
    shift = 0;
  }
  if (shift < 0) {
    const size_t cut = size_t(-shift);
    std::string kept = digits.size() > cut ? digits.substr(0, digits.size() - cut) : std::string();
    // When more digits are cut than exist, the dropped part is padded with leading zeros: digits
    // "5" with cut 2 leaves kept empty and rest "05".
    std::string rest = digits.size() > cut ? digits.substr(digits.size() - cut) : std::string(cut - digits.size(), '0') + digits;
    digits = kept;
    const char lead = rest.empty() ? '0' : rest[0];
    const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    // Rounds up above half, or at exactly half when nonzero digits follow, the kept digit is odd,
    // or halves go away from zero. Example at 4 places: "0,00015" keeps "1", which is odd, giving
    // 2; "0,00005" keeps nothing and stays 0 under halves to even.
    if (lead > '5' || (lead == '5' && (beyondHalf || lastOdd || !halvesToEven))) {
      int k = int(digits.size()) - 1;
      while (k >= 0 && digits[size_t(k)] == '9') digits[size_t(k--)] = '0';
      // A carry through all nines, or an empty kept string, prepends a 1: kept "99" becomes "100".
      if (k >= 0) ++digits[size_t(k)];
      else digits.insert(digits.begin(), '1');
    }
    shift = 0;
  }
  // More than 19 digits cannot fit in qint64; 19-digit values above its maximum are caught after
  // the count is built.
  if (!digits.empty() && digits.size() + size_t(shift) > 19) return false;
  if (!digits.empty()) digits.append(size_t(shift), '0');
  __int128 count = 0;
  for (char d : digits) count = count * 10 + (d - '0');
  if (negative) count = -count;
  // Negation happens before the check, so the most negative qint64 is accepted.
  if (count > std::numeric_limits<qint64>::max() || count < std::numeric_limits<qint64>::min()) return false;
  value = static_cast<qint64>(count);
  return true;
}

}  // namespace

bool TryStrToCurr(const QString& s, Currency& value) {
  qint64 count = 0;
  if (!readScaled(s, 4, true, count)) return false;
  value = Currency::FromRaw(count);
  return true;
}

bool TryStrToCurrRounded(const QString& s, int decimals, Currency& value) {
  qint64 count = 0;
  // Rounds at `decimals` places, halves away from zero, before FromScaled widens to four decimals.
  // Example: "1,0005" at 3 places has rest "5", so 1000 becomes 1001 and the currency count is
  // 10010; an overflow from FromScaled becomes false.
  if (!readScaled(s, decimals, false, count)) return false;
  try {
    value = Currency::FromScaled(count, decimals);
  } catch (const EOverflow&) {
    return false;
  }
  return true;
}

Currency StrToCurr(const QString& s) {
  Currency c;
  if (!TryStrToCurr(s, c)) throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(s));
  return c;
}

Currency StrToCurrDef(const QString& s, Currency defaultValue) {
  Currency c;
  return TryStrToCurr(s, c) ? c : defaultValue;
}

std::optional<QString> FiguraEscrita(const QString& texto) {
  // The three forms are tried in order: plain digits with an optional comma, points between groups
  // of three after a nonzero leading digit, then a single decimal point. So "1.234" is read as
  // thousands (1234), while "2.50" and "0.500" fail the grouped form and become "2,50" and
  // "0,500".
  static const QRegularExpression semPontos(QStringLiteral("^([+-]?)([0-9]*)(?:,([0-9]*))?$"));
  static const QRegularExpression milhares(QStringLiteral("^([+-]?)([1-9][0-9]{0,2}(?:\\.[0-9]{3})+)(?:,([0-9]*))?$"));
  static const QRegularExpression pontoDecimal(QStringLiteral("^([+-]?)([0-9]*)\\.([0-9]+)$"));
  const QString t = texto.trimmed();
  for (const QRegularExpression* forma : {&semPontos, &milhares, &pontoDecimal}) {
    const QRegularExpressionMatch m = forma->match(t);
    if (!m.hasMatch()) continue;
    // Removes the grouping points; the other two forms have none in this group.
    const QString inteiro = m.captured(2).remove(QLatin1Char('.'));
    const QString decimais = m.captured(3);
    // Rejects an empty text, a lone sign and a bare comma, all of which match the first form.
    if (inteiro.isEmpty() && decimais.isEmpty()) return std::nullopt;
    QString figura = m.captured(1) + inteiro;
    // The comma is kept even with no digits after it when the text has one: "5," gives "5,".
    if (m.capturedStart(3) >= 0) figura += QLatin1Char(',') + decimais;
    return figura;
  }
  return std::nullopt;
}
