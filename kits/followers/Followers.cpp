// The four followers' steps.
#include <cmath>

#include "engine/core/Log.h"
#include "kits/followers/DoMatt_angle.h"
#include "kits/followers/DoMatt_float.h"
#include "kits/followers/DoMatt_rot.h"
#include "kits/followers/DoMatt_vector3.h"

namespace zonehold {

using engine::Vec3;

namespace {

/// Followers take finite values only: anything else would spread through every later step.
bool Finite(float v, const char* who) {
  if (std::isfinite(v)) return true;
  engine::Log::Warning("{}: {} is not a finite number; refused", who, v);
  return false;
}
bool Finite(Vec3 v, const char* who) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  engine::Log::Warning("{}: ({}, {}, {}) is not a finite vector; refused", who, v.x, v.y, v.z);
  return false;
}

}  // namespace

// ---- float ----

void DoMatt_float::Set_Start(float posStart, float speedStart, std::function<void(float)> callback1) {
  // A refused start falls back to 0, while a refused speed keeps the one already set.
  if (!Finite(posStart, "DoMatt_float.Set_Start")) posStart = 0;
  Start(posStart, std::move(callback1));
  Set_Speed(speedStart);
}

void DoMatt_float::Set_Speed(float speed1) {
  if (Finite(speed1, "DoMatt_float.Set_Speed")) speed = speed1;
}

// From 2 toward 5 with step 1 gives 3. Within reach it returns `need` itself, not a sum, which
// lets DoUpdate detect arrival by exact equality.
float DoMatt_float::Toward(float now, float need, float step) {
  float d = need - now;
  if (std::fabs(d) <= step) return need;
  return now + (d >= 0 ? step : -step);
}

void DoMatt_float::DoUpdate(float deltaTime) {
  posNow_ = Toward(posNow_, posNeed_, Step(speed, deltaTime));
  // Arrived comes before the callback, so a callback that sets a new target starts a fresh
  // movement from rest. In the other order Arrived would cancel that movement.
  if (posNow_ == posNeed_) Arrived();
  CallBack();
}

// ---- angle ----

void DoMatt_angle::Init(float posStart, float speedStart, std::function<void(float)> callback1) {
  if (!Finite(posStart, "DoMatt_angle.Init")) posStart = 0;
  Start(posStart, std::move(callback1));
  Set_Speed(speedStart);
}

void DoMatt_angle::Set_Speed(float speed1) {
  if (Finite(speed1, "DoMatt_angle.Set_Speed")) speed = speed1;
}

// The difference is brought into 0..360, then values above 180 become negative turns. From 350 to
// 10, d is -340, r is 20 and delta is +20, so a step of 5 gives 355, not 345. A difference of
// exactly 180 turns upward.
float DoMatt_angle::Toward(float now, float need, float step) {
  float d = need - now;
  float r = d - 360.0f * std::floor(d / 360.0f);
  r = r < 0 ? 0 : (r > 360 ? 360 : r);
  float delta = r > 180 ? r - 360 : r;
  // Strictly less: when delta equals the step, the result is now + delta, which may be whole turns
  // away from `need`. From 365 to 10 with step 5 it gives 370, and the next call, with delta 0,
  // returns 10.
  if (-step < delta && delta < step) return need;
  float t = now + delta;
  if (std::fabs(t - now) <= step) return t;
  return now + (t - now >= 0 ? step : -step);
}

void DoMatt_angle::DoUpdate(float deltaTime) {
  posNow_ = Toward(posNow_, posNeed_, Step(speed, deltaTime));
  if (posNow_ == posNeed_) Arrived();
  CallBack();
}

// ---- rot ----

void DoMatt_rot::Init(Vec3 posStart, float speedStart, std::function<void(Vec3)> callback1) {
  if (!Finite(posStart, "DoMatt_rot.Init")) posStart = {};
  Start(posStart, std::move(callback1));
  Set_SpeedRadian(speedStart);
}

void DoMatt_rot::Set_SpeedRadian(float speed1) {
  if (Finite(speed1, "DoMatt_rot.Set_SpeedRadian")) speed_radian = speed1;
}

Vec3 DoMatt_rot::RotateTowards(Vec3 from, Vec3 to, float maxRadians) {
  float lf = from.Length(), lt = to.Length();
  if (lf <= 1e-6f || lt <= 1e-6f) return from;
  Vec3 a = from / lf, b = to / lt;
  float cosAngle = Vec3::Dot(a, b);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
  cosAngle = cosAngle > 1 ? 1 : (cosAngle < -1 ? -1 : cosAngle);
  float angle = std::acos(cosAngle);
  if (angle <= maxRadians) return b * lf;
  Vec3 axis = Vec3::Cross(a, b);
  if (axis.SqrLength() < 1e-12f) {  // opposite: any axis at right angles to `a` will do
    // If `a` itself lies along Y, this cross product is about zero too, so the X axis is used
    // instead.
    axis = Vec3::Cross(a, Vec3{0, 1, 0});
    if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(a, Vec3{1, 0, 0});
  }
  axis = axis.Normalized();
  // Rotation about an axis at right angles to `a`, which is why the usual third term along the
  // axis is absent.
  Vec3 turned = a * std::cos(maxRadians) + Vec3::Cross(axis, a) * std::sin(maxRadians);
  return turned * lf;
}

void DoMatt_rot::DoUpdate(float deltaTime) {
  posNow_ = RotateTowards(posNow_, posNeed_, Step(speed_radian, deltaTime));
  if ((posNow_ - posNeed_).SqrLength() < 1e-10f) Arrived();
  CallBack();
}

// ---- vector3 ----

void DoMatt_vector3::Init(Vec3 posStart, float speedStart, std::function<void(Vec3)> callback1) {
  if (!Finite(posStart, "DoMatt_vector3.Init")) posStart = {};
  Start(posStart, std::move(callback1));
  Set_Speed(speedStart);
}

void DoMatt_vector3::Set_Speed(float speed1) {
  if (Finite(speed1, "DoMatt_vector3.Set_Speed")) speed = speed1;
}

void DoMatt_vector3::DoUpdate(float deltaTime) {
  float step = Step(speed, deltaTime);
  Vec3 d = posNeed_ - posNow_;
  float q = d.SqrLength();
  // Squares are compared, so the sign of the step is checked first: a step of -2 would otherwise
  // count as reaching a target 1 away. The q == 0 case also keeps the division below from dividing
  // by zero.
  if (q == 0 || (step >= 0 && q <= step * step))
    posNow_ = posNeed_;
  else
    posNow_ = posNow_ + d / std::sqrt(q) * step;
  if ((posNow_ - posNeed_).SqrLength() < 1e-10f) Arrived();
  CallBack();
}

}  // namespace zonehold
