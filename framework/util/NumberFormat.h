#pragma once
// The one place numbers become text for the player and the log: invariant culture (a point as the
// decimal separator, no group separators), with the rounding of the format named. Like the
// runtime the game was made for, a value is first taken to its shortest faithful digits (15
// significant digits for a double, 7 for a float) and then rounded half away from zero in decimal,
// so 1.005f shows as "1.01" with two decimals, as a player reading 1.005 would expect.
#include <cmath>
#include <cstdint>
#include <string>

namespace zonehold {

struct NumberFormat {
  /// Fixed-point with exactly `decimals` digits after the point ("F2": 1.5 -> "1.50").
  static std::string Fixed(double value, int decimals) { return Format(value, decimals, true, 15); }
  static std::string Fixed(float value, int decimals) { return Format(value, decimals, true, 7); }
  /// Up to `decimals` optional digits ("#.##": 1.5 -> "1.5", 0.5 -> ".5", 0 -> "").
  static std::string Optional(double value, int decimals) { return Format(value, decimals, false, 15); }
  static std::string Optional(float value, int decimals) { return Format(value, decimals, false, 7); }
  /// A float's plain text form: up to 7 significant digits, no trailing zeros, an exponent from
  /// 1E+07 up or below 0.0001 ("100", "1.5", "0.25", "1E+07", "1E-05").
  static std::string General(float value);
  /// An integer with at least `digits` digits, zeros in front, the sign before them ("D2": 5 -> "05",
  /// -5 -> "-05", 123 -> "123").
  static std::string ZeroPadded(int64_t value, int digits);

  /// The nearest whole number, ties to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the
  /// floating-point rounding mode; keeps the sign of a zero result, NaN and infinities as they are.
  static double RoundHalfToEven(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::floor(x);
    double d = x - r;  // exact for every finite double
    if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    return r == 0 ? std::copysign(0.0, x) : r;
  }

 private:
  static std::string Format(double value, int decimals, bool fixed, int significant);
};

}  // namespace zonehold
