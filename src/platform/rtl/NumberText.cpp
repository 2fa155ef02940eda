/*
 * Turns doubles and fixed-point counts into DecimalNumber values, rounds them on their decimal
 * digits, and writes them either by a number picture (applyPicture) or in the general form
 * (generalText). Every producer ends with stripTrailingZeros, so the digit string has no trailing
 * zeros and an empty string is zero. applyPicture reads the tokenized picture twice: the first
 * pass learns the decimals, minimum digits and grouping, then the number is rounded and split into
 * integer and decimal digits, and the second pass writes them where the placeholders and literals
 * stand. Separators come from the TFormatSettings passed in.
 */
#include "NumberText.h"
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace rtl::detail {

namespace {

void stripTrailingZeros(DecimalNumber& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  // An empty digit string gets exponent 0, so every zero has the same form.
  if (n.digits.empty()) n.exponent = 0;
}

}  // namespace

DecimalNumber decimalFromDouble(double value, int significant) {
  DecimalNumber n;
  // signbit keeps the sign of -0; applyPicture drops the sign of a zero and generalText writes
  // zero as "0" before looking at it.
  n.negative = std::signbit(value);
  // Zero, infinities and NaN all leave the digits empty; the callers shown deal with NaN and
  // infinities before this call.
  if (value == 0 || !std::isfinite(value)) return n;
  // to_chars, not the printf family: the desktop's locale (a decimal comma
  // under pt_BR) must never reach the digits.
  char buf[64];
  // significant - 1 digits after the point in scientific notation gives `significant` digits in
  // all, rounded from the double's exact binary value.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                               significant - 1);
  // d.dddde[+-]xx
  const std::string_view s(buf, size_t(r.ptr - buf));
  const auto e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') n.digits.push_back(s[i]);
  const char* exp = s.data() + e + 1;
  if (*exp == '+') ++exp;
  int exponent = 0;
  std::from_chars(exp, s.data() + s.size(), exponent);
  // Scientific d.ddd e X equals 0.dddd × 10^(X+1): "1.5e+02" gives digits "15" and exponent 3,
  // that is 0.15 × 10^3 = 150.
  n.exponent = exponent + 1;
  stripTrailingZeros(n);
  return n;
}

DecimalNumber decimalFromScaled(qint64 raw, int scale) {
  DecimalNumber n;
  n.negative = raw < 0;
  // The magnitude is negated in unsigned arithmetic so the most negative qint64 has a
  // representable magnitude.
  const quint64 mag = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
  if (mag == 0) return n;
  char buf[24];
  n.digits.assign(buf, std::to_chars(buf, buf + sizeof buf, mag).ptr);
  // Example: raw 50 at scale 4 gives digits "50" and exponent -2, then "5" after stripping, that
  // is 0.005.
  n.exponent = static_cast<int>(n.digits.size()) - scale;
  stripTrailingZeros(n);
  return n;
}

void roundDecimals(DecimalNumber& n, int decimals) {
  if (n.isZero()) return;
  // keep is the number of digits left of the cut: 1.2345 (digits "12345", exponent 1) at 2
  // decimals keeps 3 digits, and the dropped '4' gives 1.23.
  const long keep = long(n.exponent) + decimals;
  if (keep >= long(n.digits.size())) return;
  // A negative keep means the value is below a tenth of the last kept unit, so it rounds to zero.
  if (keep < 0) {
    n.digits.clear();
    n.exponent = 0;
    return;
  }
  // Only the first dropped digit decides, and rounding works on the magnitude, so halves go away
  // from zero for either sign.
  const bool up = n.digits[size_t(keep)] >= '5';
  n.digits.resize(size_t(keep));
  if (up) {
    long i = keep - 1;
    while (i >= 0 && n.digits[size_t(i)] == '9') {
      n.digits[size_t(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++n.digits[size_t(i)];
    } else {
      // A carry past the first digit, or keep 0 with a rounding digit: 0.6 at 0 decimals becomes
      // digits "1" with exponent 1, which is 1.
      n.digits.insert(n.digits.begin(), '1');
      ++n.exponent;
    }
  }
  stripTrailingZeros(n);
}

namespace {

enum class Tok { Zero, Hash, Point, Comma, Literal };
struct Token {
  Tok kind;
  QString text;
};

// Quoted text up to the matching quote, or to the end when unmatched, becomes one literal; '0',
// '#', '.' and ',' are placeholders, and any other character is a literal of its own.
std::vector<Token> tokenize(const QString& format) {
  std::vector<Token> out;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype end = format.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      out.push_back({Tok::Literal, format.mid(i + 1, stop - i - 1)});
      i = stop;
    } else if (c == QLatin1Char('0')) {
      out.push_back({Tok::Zero, {}});
    } else if (c == QLatin1Char('#')) {
      out.push_back({Tok::Hash, {}});
    } else if (c == QLatin1Char('.')) {
      out.push_back({Tok::Point, {}});
    } else if (c == QLatin1Char(',')) {
      out.push_back({Tok::Comma, {}});
    } else {
      out.push_back({Tok::Literal, QString(c)});
    }
  }
  return out;
}

// Puts the separator before each group of three digits counted from the right: "1234567" with '.'
// gives "1.234.567".
QString grouped(const std::string& digits, bool group, QChar sep) {
  QString out;
  const int len = static_cast<int>(digits.size());
  for (int i = 0; i < len; ++i) {
    out += QLatin1Char(digits[size_t(i)]);
    const int left = len - i - 1;
    if (group && left > 0 && left % 3 == 0) out += sep;
  }
  return out;
}

}  // namespace

QString applyPicture(const QString& format, DecimalNumber n, const TFormatSettings& fs) {
  const std::vector<Token> toks = tokenize(format);

  // Scan the picture: integer and decimal placeholders, the first '0' of the
  // integer part, the last '0' of the decimals, grouping.
  int intPlaces = 0, decPlaces = 0, firstIntZero = -1, lastDecZero = -1;
  bool pointSeen = false, group = false;
  for (const Token& t : toks) {
    switch (t.kind) {
      case Tok::Zero:
      case Tok::Hash:
        if (pointSeen) {
          if (t.kind == Tok::Zero) lastDecZero = decPlaces;
          ++decPlaces;
        } else {
          if (t.kind == Tok::Zero && firstIntZero < 0) firstIntZero = intPlaces;
          ++intPlaces;
        }
        break;
      case Tok::Point: pointSeen = true; break;
      case Tok::Comma:
        // A comma turns grouping on only when it comes before the point.
        if (!pointSeen) group = true;
        break;
      case Tok::Literal: break;
    }
  }
  // Integer digits are forced from the first '0' onward: "#0.00" has 2 integer places with its
  // first zero at 1, so at least one integer digit is written.
  const int minInt = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;
  // Decimal digits are forced up to the last '0': "0.0#" forces one decimal and allows two.
  const int minDec = lastDecZero + 1;

  // Rounds to all decimal placeholders, '#' as well as '0'.
  roundDecimals(n, decPlaces);
  // A value that rounds to zero loses its sign, so no "-0" is written.
  if (n.isZero()) n.negative = false;

  std::string intDigits, decDigits;
  // Example: digits "123" with exponent 2 splits into "12" and "3"; with exponent 5 the integer
  // part is padded to "12300"; with exponent -1 the decimal part is "0123".
  if (n.exponent > 0) {
    intDigits = n.digits.substr(0, std::min(n.digits.size(), size_t(n.exponent)));
    intDigits.resize(size_t(n.exponent), '0');
    if (n.digits.size() > size_t(n.exponent)) decDigits = n.digits.substr(size_t(n.exponent));
  } else if (!n.isZero()) {
    decDigits = std::string(size_t(-n.exponent), '0') + n.digits;
  }
  // Integer digits gain leading zeros up to the forced count; a zero value under a picture with no
  // integer '0' keeps an empty integer text.
  if (int(intDigits.size()) < minInt) intDigits.insert(0, size_t(minInt - int(intDigits.size())), '0');
  if (int(decDigits.size()) < minDec) decDigits.resize(size_t(minDec), '0');

  // Example: "#,##0.00" with 1234.5 forces 1 integer and 2 decimal digits and groups, giving 1234
  // and 50 joined as "1.234,50" when the settings use '.' and ','.
  const QString intText = grouped(intDigits, group, fs.ThousandSeparator);
  QString out;
  if (n.negative) out += QLatin1Char('-');
  bool intWritten = false, pointWritten = false;
  int decIndex = 0;
  auto writeInt = [&] {
    // The whole integer text is written at the first integer placeholder or the point; later
    // integer placeholders add nothing.
    if (!intWritten) out += intText;
    intWritten = true;
  };
  for (const Token& t : toks) {
    switch (t.kind) {
      case Tok::Zero:
      case Tok::Hash:
        if (!pointWritten) {
          writeInt();
        } else {
          // Placeholders past the available decimal digits write nothing, which is how trailing
          // '#' drop.
          if (decIndex < int(decDigits.size())) out += QLatin1Char(decDigits[size_t(decIndex)]);
          ++decIndex;
        }
        break;
      case Tok::Point:
        if (!pointWritten) {
          writeInt();
          pointWritten = true;
          // The decimal separator appears only when some decimal digit follows: "0.##" with 5
          // gives "5".
          if (!decDigits.empty()) out += fs.DecimalSeparator;
        }
        break;
      case Tok::Comma: break;
      case Tok::Literal: out += t.text; break;
    }
  }
  // A picture with no placeholder and no point gets the number after all its literals.
  if (!intWritten) out += intText;
  return out;
}

QString generalText(DecimalNumber n, int precision, const TFormatSettings& fs) {
  // Rounding to precision - exponent decimals keeps `precision` significant digits: 16 digits with
  // exponent 1 at precision 15 are rounded to 14 decimals.
  if (int(n.digits.size()) > precision) roundDecimals(n, precision - n.exponent);
  if (n.isZero()) return QStringLiteral("0");
  QString out;
  if (n.negative) out += QLatin1Char('-');
  const QString digits = QString::fromLatin1(n.digits.data(), qsizetype(n.digits.size()));
  // Scientific form when the integer part has more digits than precision or the value is below
  // 0.0001: digits "15" with exponent 21 gives "1,5E20", while exponent -3 (0.0001) stays fixed
  // and exponent -4 gives "1E-5".
  if (n.exponent > precision || n.exponent < -3) {
    out += digits.left(1);
    if (digits.size() > 1) out += fs.DecimalSeparator + digits.mid(1);
    out += QLatin1Char('E') + QString::number(n.exponent - 1);
    return out;
  }
  if (n.exponent <= 0) {
    // Example: digits "5" with exponent -2 gives "0,005".
    out += QLatin1Char('0') + QString(fs.DecimalSeparator) + QString(-n.exponent, QLatin1Char('0')) + digits;
    return out;
  }
  QString intPart = digits.left(n.exponent);
  // An exponent beyond the digits pads with zeros: digits "1" with exponent 2 gives "10".
  if (intPart.size() < n.exponent) intPart += QString(n.exponent - intPart.size(), QLatin1Char('0'));
  out += intPart;
  if (digits.size() > n.exponent) out += fs.DecimalSeparator + digits.mid(n.exponent);
  return out;
}

}  // namespace rtl::detail
