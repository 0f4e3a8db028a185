#pragma once
// Small math helpers shared by the whole game: tolerance tests, clamped linear maps, angle and
// circle functions (angles in degrees), vector component helpers, Roman numerals and named
// real-time marks kept in the settings store.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SettingsStore;
class UtcClock;
}  // namespace engine

namespace zonehold {

class Matt {
 public:
  /// Single-precision degree-radian factors.
  static constexpr float kDeg2Rad = 0.017453292f;
  static constexpr float kRad2Deg = 57.29578f;

  /// f2 - p < f1 < f2 + p (strict).
  static bool Identical_float(float f1, float f2, float p);
  static bool Identical_vektor(engine::Vec2 v1, engine::Vec2 v2, float p);
  static bool Identical_vektor(engine::Vec3 v1, engine::Vec3 v2, float p);
  /// r, g and b each strictly within p; alpha is ignored.
  static bool Identical_color(engine::Color c1, engine::Color c2, float p);

  /// Truncated toward zero; a value an int cannot hold (or no number) gives the smallest int, as
  /// the game's float-to-int conversions do.
  static int TruncInt(double x);

  /// X2 mapped linearly from [X1, X3] to [Y1, Y3], clamped at both ends.
  static float Get_Y2(float X1, float X2, float X3, float Y1, float Y3);
  static double Get_Y2(double X1, double X2, double X3, double Y1, double Y3);

  /// (cos angle, sin angle) * distance, angle in degrees.
  static engine::Vec2 Get_posOnCirkl(float distance, float angle);
  /// The same on the x-z plane.
  static engine::Vec3 Get_posOnCirkl_y0(float distance, float angle);

  /// Degrees from +y toward +x, in (-180, 180].
  static float Get_cornerFromVektor(engine::Vec2 v);
  static float Get_cornerFromVektor_up0(engine::Vec2 v);
  /// Degrees from +x toward +y.
  static float Get_cornerFromVektor_right0(engine::Vec2 v);
  /// Degrees from -y toward -x.
  static float Get_cornerFromVektor_bottom0(engine::Vec2 v);
  /// The unit vector at `angle` degrees from +y toward +x: (sin, cos).
  static engine::Vec2 Get_vectorFromCorner_up0(float angle);
  /// The unit vector of `oldVektor` turned by `eulerAngles` degrees from +y toward +x.
  static engine::Vec2 Get_newVector(engine::Vec2 oldVektor, float eulerAngles);

  /// Where the vertical line x = XX crosses segment p3-p4 (which must run left to right,
  /// strictly); pointX is (0, 0) when it does not.
  static bool CrossVector2(float XX, engine::Vec2 p3, engine::Vec2 p4, engine::Vec2& pointX);
  static bool CrossVector2_XX(float XX, engine::Vec2 p3, engine::Vec2 p4, engine::Vec2& pointX);
  /// The same for the horizontal line y = YY (p3 below p4, strictly).
  static bool CrossVector2_YY(float YY, engine::Vec2 p3, engine::Vec2 p4, engine::Vec2& pointX);

  static engine::Vec3 Vector3_X(engine::Vec3 v, float value) { return {value, v.y, v.z}; }
  static engine::Vec3 Vector3_Y(engine::Vec3 v, float value) { return {v.x, value, v.z}; }
  static engine::Vec3 Vector3_Z(engine::Vec3 v, float value) { return {v.x, v.y, value}; }
  static engine::Vec2 Vector2_XZ(engine::Vec3 v) { return {v.x, v.z}; }

  /// Roman numeral of 1 to 3999; any other number throws std::out_of_range naming "number".
  static std::string ConvertToRoman(int number);

  /// Stores the current UTC time (100 ns ticks since year 1, as decimal text) under `name`.
  static void SetNow_MetkaTime(engine::SettingsStore& store, engine::UtcClock& clock,
                               const std::string& name);
  /// Whole seconds since the mark `name` (nearest, halves to even), clamped to the int range;
  /// 2147483647 when the mark is missing or its text is not a tick count.
  static int GetSecond_MetkaTime(const engine::SettingsStore& store, engine::UtcClock& clock,
                                 const std::string& name);
};

}  // namespace zonehold
