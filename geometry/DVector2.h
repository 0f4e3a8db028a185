/*
 * Holds a pair of doubles with componentwise arithmetic, length and angle measures, and
 * interpolation helpers. Operators return new values, while Set, Normalize and the one-argument
 * Scale change the vector in place. Lengths near zero are handled by fixed floors in Normalize and
 * Angle, but the division operators have no such check and follow floating-point rules for a zero
 * divisor.
 */
#pragma once
// The region geometry's double-precision 2D vector.
#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "engine/core/Math.h"

namespace zonehold {

struct DVector2 {
  double x = 0, y = 0;

  static constexpr double kEpsilon = 1e-05;
  static constexpr double kEpsilonNormalSqrt = 1e-15;
  /// A vector not longer than this normalises to zero (1e-5 in single precision).
  static constexpr double kLengthFloor = 9.99999974737875e-06;
  /// Two vectors are == when their squared distance is below this.
  static constexpr double kEqualSqr = 9.99999943962493e-11;
  /// Angle() gives 0 when the product of the lengths is below this.
  static constexpr double kAngleFloor = 1.00000000362749e-15;

  constexpr DVector2() = default;
  constexpr DVector2(double x_, double y_) : x(x_), y(y_) {}
  void Set(double newX, double newY) { x = newX; y = newY; }

  double& operator[](int i) {
    if (i == 0) return x;
    if (i == 1) return y;
    throw std::out_of_range("Invalid DVector2 index!");
  }
  // Shares the index check of the other overload; the result is copied out, so nothing is written
  // through the cast.
  double operator[](int i) const { return const_cast<DVector2&>(*this)[i]; }

  // Narrowing loses digits beyond float precision: 16777217 becomes 16777216.
  engine::Vec2 vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  constexpr DVector2 operator+(DVector2 o) const { return {x + o.x, y + o.y}; }
  constexpr DVector2 operator-(DVector2 o) const { return {x - o.x, y - o.y}; }
  constexpr DVector2 operator-() const { return {-x, -y}; }
  // Componentwise, not a dot product: (2, 3) * (4, 5) is (8, 15), where Dot gives 23.
  constexpr DVector2 operator*(DVector2 o) const { return {x * o.x, y * o.y}; }
  constexpr DVector2 operator/(DVector2 o) const { return {x / o.x, y / o.y}; }
  constexpr DVector2 operator*(double s) const { return {x * s, y * s}; }
  constexpr DVector2 operator/(double s) const { return {x / s, y / s}; }
  static constexpr DVector2 Scale(DVector2 a, DVector2 b) { return a * b; }
  void Scale(DVector2 s) { x *= s.x; y *= s.y; }

  /// Near-equality: squared distance below kEqualSqr.
  bool operator==(DVector2 o) const { return SqrMagnitude(*this - o) < kEqualSqr; }
  // The tolerance is about 1e-5 in distance, so equality does not chain: x values 0, 0.8e-5 and
  // 1.6e-5 match their neighbours, but the first and last differ.
  bool operator!=(DVector2 o) const { return !(*this == o); }
  /// Exact component equality.
  bool Equals(DVector2 o) const { return x == o.x && y == o.y; }
  // Agrees with Equals, not with ==: two vectors can be == and hash differently, so a hashed
  // container needs Equals as its key comparison.
  size_t Hash() const { return std::hash<double>{}(x) ^ (std::hash<double>{}(y) << 2); }

  double magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr double sqrMagnitude() const { return x * x + y * y; }
  static constexpr double SqrMagnitude(DVector2 a) { return a.x * a.x + a.y * a.y; }
  static double Distance(DVector2 a, DVector2 b) { return (a - b).magnitude(); }

  void Normalize() {
    // The length is taken once, before x changes, since y must be divided by the original length:
    // (3, 4) gives 5, then (0.6, 0.8). A NaN length fails the test below and gives zero.
    const double m = magnitude();
    if (m > kLengthFloor) {
      x /= m;
      y /= m;
    } else {
      x = y = 0;
    }
  }
  DVector2 normalized() const {
    DVector2 v = *this;
    v.Normalize();
    return v;
  }

  static constexpr double Dot(DVector2 a, DVector2 b) { return a.x * b.x + a.y * b.y; }
  /// The left normal (-y, x).
  static constexpr DVector2 Perpendicular(DVector2 v) { return {-v.y, v.x}; }
  /// The right normal (y, -x).
  static constexpr DVector2 Perpendicular_poChasovoj(DVector2 v) { return {v.y, -v.x}; }

  /// Unsigned angle in degrees, [0, 180].
  static double Angle(DVector2 from, DVector2 to) {
    // One root of the product of squared lengths gives the product of lengths. For (1, 0) and (1,
    // 1) it is 1.414, the cosine 0.707 and the angle 45.
    const double d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < kAngleFloor) return 0;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN; hence the clamp.
    return std::acos(Clamp(Dot(from, to) / d, -1.0, 1.0)) * 57.29578;
  }
  /// Angle, negative when `to` turns clockwise from `from`.
  static double SignedAngle(DVector2 from, DVector2 to) {
    const double a = Angle(from, to);
    // The sign comes from the cross product: (1, 0) to (0, -1) gives -1, so -90. For (1, 0) and
    // (-1, 0) it is zero and the result stays +180.
    return from.x * to.y - from.y * to.x < 0 ? -a : a;
  }

  static DVector2 Lerp(DVector2 a, DVector2 b, double t) { return a + (b - a) * Clamp01(t); }
  static constexpr DVector2 LerpUnclamped(DVector2 a, DVector2 b, double t) { return a + (b - a) * t; }
  static DVector2 MoveTowards(DVector2 current, DVector2 target, double maxDistanceDelta) {
    const DVector2 d = target - current;
    const double sq = d.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative step moves away from the target,
    // and without the sign test its square would pass as a reach: step -2 at distance 1 would jump
    // to the target.
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
  }
  static DVector2 ClampMagnitude(DVector2 v, double maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    // (6, 8) limited to 5 becomes (0.6, 0.8) * 5 = (3, 4). A vector over the limit but within
    // kLengthFloor comes out as zero.
    return v.normalized() * maxLength;
  }
  static constexpr DVector2 Reflect(DVector2 inDirection, DVector2 inNormal) {
    // Needs a unit normal, as nothing divides by its length: (1, -1) against (0, 1) has dot -1 and
    // gives (1, 1).
    return inDirection - inNormal * (2 * Dot(inDirection, inNormal));
  }
  // fmin and fmax return the other operand when one is NaN, so a NaN component does not spread.
  static DVector2 Min(DVector2 a, DVector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static DVector2 Max(DVector2 a, DVector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

  // Expects lo <= hi. NaN fails both comparisons and is returned unchanged.
  static constexpr double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr double Clamp01(double v) { return Clamp(v, 0.0, 1.0); }
  // Zero counts as positive, so the result is never 0.
  static constexpr double Sign(double f) { return f >= 0 ? 1.0 : -1.0; }

  static constexpr DVector2 zero() { return {0, 0}; }
  static constexpr DVector2 one() { return {1, 1}; }
  static constexpr DVector2 up() { return {0, 1}; }
  static constexpr DVector2 down() { return {0, -1}; }
  static constexpr DVector2 left() { return {-1, 0}; }
  static constexpr DVector2 right() { return {1, 0}; }
  // Compare infinities with Equals: under == the difference is NaN, so this value does not even
  // equal itself.
  static DVector2 positiveInfinity() { return {INFINITY, INFINITY}; }
  static DVector2 negativeInfinity() { return {-INFINITY, -INFINITY}; }
};

constexpr DVector2 operator*(double s, DVector2 v) { return v * s; }

inline std::ostream& operator<<(std::ostream& os, DVector2 v) {
  return os << "(" << v.x << ", " << v.y << ")";
}

}  // namespace zonehold
