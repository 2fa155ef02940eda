#pragma once
// Decimal digit strings behind FormatFloat, FloatToStr and the currency
// texts: a value as sign, significant digits and decimal exponent, rounded
// on its digits and laid out by a picture.
#include "SysUtils.h"
#include <QString>
#include <QtGlobal>
#include <string>

namespace rtl::detail {

// value = 0.d1d2d3... x 10^exponent; digits has no leading or trailing
// zeros; an empty digits string is zero.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool isZero() const { return digits.empty(); }
};

// The double's decimal expansion rounded to the given count of significant
// digits (the class library formats from 18).
DecimalNumber decimalFromDouble(double value, int significant);
// A fixed-point count (raw / 10^scale), exactly.
DecimalNumber decimalFromScaled(qint64 raw, int scale);
// Round half away from zero so that at most `decimals` digits remain after
// the decimal point.
void roundDecimals(DecimalNumber& n, int decimals);

// Lays out a rounded-or-not number by a picture (rounds it to the picture's
// decimals itself).
QString applyPicture(const QString& format, DecimalNumber n, const TFormatSettings& fs);
// The general form: fixed notation with up to `precision` significant digits,
// scientific ("1,5E20") when the magnitude does not fit.
QString generalText(DecimalNumber n, int precision, const TFormatSettings& fs);

}  // namespace rtl::detail
