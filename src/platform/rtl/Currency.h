#pragma once
// Currency: a 64-bit fixed-point value with four decimals, as the class
// library keeps money.
#include <QtGlobal>
#include <cmath>
#include <compare>

class Currency {
public:
  static constexpr qint64 Scale = 10000;
  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(static_cast<qint64>(units) * Scale) {}
  // Conversion from floating point rounds to the nearest 1/10000, ties to even
  // (the processor's rounding, as the class library converts).
  static Currency FromDouble(double v) { return FromRaw(static_cast<qint64>(std::nearbyint(v * Scale))); }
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
  // Products and quotients are worked out in floating point and rounded back
  // to four decimals.
  Currency operator*(Currency o) const { return FromDouble(ToDouble() * o.ToDouble()); }
  Currency operator/(Currency o) const { return FromDouble(ToDouble() / o.ToDouble()); }
  constexpr auto operator<=>(const Currency&) const = default;

private:
  qint64 raw_ = 0;
};
