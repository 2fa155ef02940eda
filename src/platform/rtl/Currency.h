#pragma once
// Currency: a 64-bit fixed-point value with four decimals, as the class
// library keeps money.
//
// Arithmetic works on the signed count of ten-thousandths: sums add the
// counts exactly; a product is the product of the counts divided by 10000 and
// a quotient is the dividend's count times 10000 divided by the divisor's
// count, both divisions truncating toward zero (the intermediate product is
// held in 128 bits, so it never overflows on the way). A floating-point
// value becomes a currency value by rounding its count to the nearest
// integer, halves to even, worked out in extended precision as the
// processor does.
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <compare>
#include <optional>

class Currency {
public:
  static constexpr qint64 Scale = 10000;
  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(static_cast<qint64>(units) * Scale) {}
  // Rounds to the nearest 1/10000, ties to even. Raises EOverflow beyond
  // the currency range and for NaN.
  static Currency FromDouble(double v);
  // A count of 10^-decimals units (0 to 4 decimals, as a scaled column keeps
  // it) as currency; raises EOverflow when it does not fit.
  static Currency FromScaled(qint64 count, int decimals);
  static constexpr Currency FromRaw(qint64 raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  constexpr qint64 Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / Scale; }

  constexpr Currency operator+(Currency o) const { return FromRaw(raw_ + o.raw_); }
  constexpr Currency operator-(Currency o) const { return FromRaw(raw_ - o.raw_); }
  constexpr Currency operator-() const { return FromRaw(-raw_); }
  Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
  Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
  // Truncating toward zero at four decimals; multiplying or dividing by an
  // int works on the exact count (price / 6 is the count divided by 6).
  Currency operator*(Currency o) const;
  // Raises EDivByZero for a zero divisor.
  Currency operator/(Currency o) const;
  Currency& operator*=(Currency o) { return *this = *this * o; }
  Currency& operator/=(Currency o) { return *this = *this / o; }
  constexpr auto operator<=>(const Currency&) const = default;

private:
  qint64 raw_ = 0;
};

// The shortest text of the value with the decimal comma ("1234,5", "10").
QString CurrToStr(Currency c);
// The value laid out by a number picture (see FormatFloat), from its exact
// four decimals.
QString FormatCurr(const QString& format, Currency c);
// Text with the decimal comma to currency, rounding beyond four decimals
// halves to even; raises EConvertError "'x' não é um número válido"
Currency StrToCurr(const QString& s);
Currency StrToCurrDef(const QString& s, Currency defaultValue);
bool TryStrToCurr(const QString& s, Currency& value);
// The same text kept to `decimals` places (0 to 4), what lies beyond rounded
// halves away from zero from its exact digits ("1,0005" to three places is
// 1,001; its nearest double, 1,000499.., would give 1). False for text that
// is not a number and for a figure beyond the currency range.
bool TryStrToCurrRounded(const QString& s, int decimals, Currency& value);
// A figure as a person writes it, in the form the number edits read
// ("-1234,5": sign, digits, decimal comma): Brazilian, its points only
// between groups of three digits before the comma ("1.234,5", "1.234"), or
// with one decimal point where that cannot be a thousands separator ("1.5",
// "2.50", "0.500", "12.3456"). None for anything else ("1,234.5", "1.2.3",
// "12.34,5", "R$ 5"): such a text is never read as another figure.
std::optional<QString> FiguraEscrita(const QString& texto);
inline Currency FloatToCurr(double v) { return Currency::FromDouble(v); }
inline double CurrToFloat(Currency c) { return c.ToDouble(); }
