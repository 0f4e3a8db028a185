/*
 * Implements the shared math as stateless functions; only the time marks reach outside, through
 * the store and clock passed in. Angle functions convert to radians at their edge, and the
 * variants differ in the axis that counts as zero. The crossing tests and the linear map check
 * their range before dividing, and the time mark checks its text and range before converting.
 */
#include "framework/util/Matt.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/io/SettingsStore.h"
#include "engine/io/UtcClock.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

int Matt::TruncInt(double x) {
  // Written as a negated range test so that NaN, which fails every comparison, also takes this
  // branch. The lower bound lies one below the smallest int because -2147483648.5 still truncates
  // to a value that fits.
  if (!(x < 2147483648.0 && x > -2147483649.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

using engine::Vec2;
using engine::Vec3;

// Both bounds are strict, so a `p` of 0 gives false even for equal numbers.
bool Matt::Identical_float(float f1, float f2, float p) { return f2 - p < f1 && f1 < f2 + p; }

bool Matt::Identical_vektor(Vec2 v1, Vec2 v2, float p) {
  return Identical_float(v1.x, v2.x, p) && Identical_float(v1.y, v2.y, p);
}

bool Matt::Identical_vektor(Vec3 v1, Vec3 v2, float p) {
  return Identical_float(v1.x, v2.x, p) && Identical_float(v1.y, v2.y, p) &&
         Identical_float(v1.z, v2.z, p);
}

bool Matt::Identical_color(engine::Color c1, engine::Color c2, float p) {
  return Identical_float(c1.r, c2.r, p) && Identical_float(c1.g, c2.g, p) &&
         Identical_float(c1.b, c2.b, p);
}

namespace {
template <class T>
T LinearMap(T X1, T X2, T X3, T Y1, T Y3) {
  // The end tests come first, so X1 equal to X3 never reaches the division. X must ascend from X1
  // to X3, while Y may fall: 5 in [0, 10] mapped to [200, 100] gives 150.
  if (X2 <= X1) return Y1;
  if (X2 >= X3) return Y3;
  return Y1 + (X2 - X1) * (Y3 - Y1) / (X3 - X1);
}
}  // namespace

float Matt::Get_Y2(float X1, float X2, float X3, float Y1, float Y3) {
  return LinearMap(X1, X2, X3, Y1, Y3);
}

double Matt::Get_Y2(double X1, double X2, double X3, double Y1, double Y3) {
  return LinearMap(X1, X2, X3, Y1, Y3);
}

Vec2 Matt::Get_posOnCirkl(float distance, float angle) {
  const float a = angle * kDeg2Rad;
  return {std::cos(a) * distance, std::sin(a) * distance};
}

Vec3 Matt::Get_posOnCirkl_y0(float distance, float angle) {
  const Vec2 p = Get_posOnCirkl(distance, angle);
  return {p.x, 0.0f, p.y};
}

// The arguments are x then y, the reverse of the usual order, which puts zero at +y: (1, 0) gives
// 90.
float Matt::Get_cornerFromVektor(Vec2 v) { return std::atan2(v.x, v.y) * kRad2Deg; }
float Matt::Get_cornerFromVektor_up0(Vec2 v) { return Get_cornerFromVektor(v); }
float Matt::Get_cornerFromVektor_right0(Vec2 v) {
  return std::atan2(v.y, v.x) / engine::kPi * 180.0f;
}
float Matt::Get_cornerFromVektor_bottom0(Vec2 v) { return std::atan2(-v.x, -v.y) * kRad2Deg; }

Vec2 Matt::Get_vectorFromCorner_up0(float angle) {
  const float a = angle * kDeg2Rad;
  return {std::sin(a), std::cos(a)};
}

Vec2 Matt::Get_newVector(Vec2 oldVektor, float eulerAngles) {
  // The added 90 degrees cancels against the swapped functions below, as -cos(a + 90) is sin(a)
  // and sin(a + 90) is cos(a). (0, 1) turned by 90 gives (1, 0). The old length is dropped.
  const float a = (Get_cornerFromVektor_up0(oldVektor) + eulerAngles + 90.0f) * kDeg2Rad;
  return {-std::cos(a), std::sin(a)};
}

bool Matt::CrossVector2(float XX, Vec2 p3, Vec2 p4, Vec2& pointX) {
  pointX = {0, 0};
  // The strict test also rules out a vertical segment, whose slope would divide by zero. An end
  // point on the line does not count as a crossing.
  if (!(p3.x < XX && XX < p4.x)) return false;
  const float k = (p3.y - p4.y) / (p3.x - p4.x);
  // For p3 (2, 1), p4 (6, 9) and XX 3 the slope is 2, and y is 6 + 1 - 4 = 3.
  pointX = {XX, k * XX + p3.y - p3.x * k};
  return true;
}

bool Matt::CrossVector2_XX(float XX, Vec2 p3, Vec2 p4, Vec2& pointX) {
  return CrossVector2(XX, p3, p4, pointX);
}

bool Matt::CrossVector2_YY(float YY, Vec2 p3, Vec2 p4, Vec2& pointX) {
  pointX = {0, 0};
  if (!(p3.y < YY && YY < p4.y)) return false;
  // The inverse slope, x per unit of y, so a vertical segment works here.
  const float k = (p3.x - p4.x) / (p3.y - p4.y);
  pointX = {k * YY + p3.x - p3.y * k, YY};
  return true;
}

std::string Matt::ConvertToRoman(int number) {
  static constexpr struct {
    int value;
    const char* text;
  } romanNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                       {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                       {5, "V"},    {4, "IV"},   {1, "I"}};
  if (number < 1 || number > 3999)
    throw std::out_of_range("number: Введите число от 1 до 3999.");
  std::string out;
  // Values descend and the subtractive pairs have entries of their own, so taking the largest that
  // fits is enough: 1994 gives M, CM, XC, IV.
  for (const auto& r : romanNumerals) {
    while (number >= r.value) {
      out += r.text;
      number -= r.value;
    }
  }
  return out;
}

void Matt::SetNow_MetkaTime(engine::SettingsStore& store, engine::UtcClock& clock,
                            const std::string& name) {
  store.SetString(name, std::to_string(clock.NowTicks()));
}

int Matt::GetSecond_MetkaTime(const engine::SettingsStore& store, engine::UtcClock& clock,
                              const std::string& name) {
  // A missing mark reads as the longest possible time ago, so a wait measured from it counts as
  // over.
  if (!store.HasKey(name)) return INT_MAX;
  const std::string text = store.GetString(name);
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
  // A mark that is not a whole tick count (another kind of value, a damaged text) is as good
  // as no mark at all.
  if (ec != std::errc() || ptr != end || text.empty()) return INT_MAX;
  // Subtracting as doubles cannot overflow, whatever tick count the text held. A mark later than
  // the clock gives a negative result.
  const double diffTicks = static_cast<double>(clock.NowTicks()) - static_cast<double>(ticks);
  const float seconds = static_cast<float>(diffTicks / static_cast<double>(engine::UtcClock::kTicksPerSecond));
  const double rounded = NumberFormat::RoundHalfToEven(static_cast<double>(seconds));
  // Clamped before the cast, since converting a double outside the int range is undefined.
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

}  // namespace zonehold
