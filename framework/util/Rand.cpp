/*
 * Turns raw 64-bit outputs of the two streams into unbiased integers, evenly stepped floats, and
 * the booleans, points, rotations and colours built on them. Integer draws end in Below, while
 * float draws pick a step with FloatStep and map it with FloatAtStep. The generators are shared by
 * pointer, so the number and order of draws matter: adding, dropping or swapping one shifts what
 * later draws on that stream return.
 */
#include "framework/util/Rand.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace zonehold {

Rand::Rand(engine::Runtime& world) : Rand(world.Random()) {}
Rand Rand::Looks(engine::Runtime& world) { return Looks(world.Random()); }

namespace {
// Both ends reachable: kFloatSteps + 1 equally likely steps.
uint32_t FloatStep(std::mt19937_64& gen) {
  return static_cast<uint32_t>(Rand::Below(gen, uint64_t{Rand::kFloatSteps} + 1));
}
}  // namespace

// The limit is the largest multiple of bound that fits, so each remainder has equally many
// accepted outputs. For bound 10, UINT64_MAX % 10 is 5, so the top outputs from UINT64_MAX - 5 up
// are drawn again. One call may therefore consume several outputs, and a bound of 0 would divide
// by zero.
uint64_t Rand::Below(std::mt19937_64& gen, uint64_t bound) {
  // Rejection keeps the draw unbiased.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t v;
  do v = gen();
  while (v >= limit);
  return v % bound;
}


int Rand::Int(int count) const {
  if (count < 0) throw std::invalid_argument("Rand::Int: count is negative");
  if (count == 0) return 0;
  return static_cast<int>(Below(IntStream(), static_cast<uint64_t>(count)));
}

int Rand::Int(int begin, int count) const {
  if (begin > count) throw std::invalid_argument("Rand::Int: begin is above count");
  // Equal bounds return without drawing, so the stream does not advance.
  if (begin == count) return begin;
  // Widened before subtracting, since the span may not fit an int: -2000000000 to 2000000000 spans
  // 4000000000.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(count) - begin);
  return static_cast<int>(begin + static_cast<int64_t>(Below(IntStream(), span)));
}

// Redrawing keeps the remaining values equally likely; with count 1 and without 0 the loop would
// never end.
int Rand::Int_without(int count, int without) const {
  int v;
  do v = Int(count);
  while (v == without);
  return v;
}

int Rand::Int_without(int count, int without1, int without2) const {
  int v;
  do v = Int(count);
  while (v == without1 || v == without2);
  return v;
}

int Rand::Int_without(int count, const std::vector<int>& without) const {
  auto contains = [&](int v) {
    for (int w : without)
      if (w == v) return true;
    return false;
  };
  int v;
  do v = Int(count);
  while (contains(v));
  return v;
}

float Rand::FloatAtStep(float begin, float count, uint32_t step) {
  // The top step returns count itself, free of rounding in the sum below. Halfway, step 1 << 23 of
  // the range 2 to 4 gives 3.
  if (step >= kFloatSteps) return count;
  return begin + (count - begin) * (static_cast<float>(step) / static_cast<float>(kFloatSteps));
}

float Rand::Float(float count) const { return FloatAtStep(0.0f, count, FloatStep(*float_)); }

float Rand::Float(float begin, float count) const { return FloatAtStep(begin, count, FloatStep(*float_)); }

bool Rand::Bool(int truePercentage) const { return Int(1, 101) <= truePercentage; }

// The draw is a whole number, so a fraction has no effect: 50.7 passes for 1 to 50, just as 50
// does.
bool Rand::Bool(float truePercentage) const {
  return static_cast<float>(Int(1, 101)) <= truePercentage;
}

bool Rand::Bool01(float truePercentage01) const { return Float(1.0f) <= truePercentage01; }

char16_t Rand::Char() const { return static_cast<char16_t>(Int(1040, 1072)); }

namespace {
engine::Vec2 OnCircle(float r, float degrees) {
  const float a = degrees * 0.017453292f;
  return {r * std::cos(a), r * std::sin(a)};
}
}  // namespace

engine::Vec2 Rand::Vector2Rounnd(float distance) const {
  // The radius is drawn in its own statement because the order of evaluating function arguments is
  // unspecified. It is uniform in distance, not area, so points crowd towards the centre.
  const float r = Float(distance);
  return OnCircle(r, Float(360.0f));
}

engine::Vec2 Rand::Vector2Rounnd(float distanceMin, float distanceMax) const {
  const float r = Float(distanceMin, distanceMax);
  return OnCircle(r, Float(360.0f));
}

engine::Vec3 Rand::Vector3Rounnd_y0(float distance) const {
  const float r = Float(distance);
  const engine::Vec2 p = OnCircle(r, Float(360.0f));
  return {p.x, 0.0f, p.y};
}

engine::Quat Rand::Quaternion() const {
  float x, y, u, v;
  do {
    x = Float(-1.0f, 1.0f);
    y = Float(-1.0f, 1.0f);
  } while (x * x + y * y > 1.0f);
  do {
    u = Float(-1.0f, 1.0f);
    v = Float(-1.0f, 1.0f);
  } while (u * u + v * v > 1.0f || u * u + v * v == 0.0f);
  // Scales the second point so the four squares sum to 1, which is why its loop rejects the
  // origin. With x 0.6, y 0, u 0.5, v 0, s is 1.6 and the result is (0.6, 0, 0.8, 0).
  const float s = std::sqrt((1.0f - x * x - y * y) / (u * u + v * v));
  return {x, y, u * s, v * s};
}

engine::Color Rand::Color() const {
  const float r = Float(1.0f);
  const float g = Float(1.0f);
  const float b = Float(1.0f);
  return {r, g, b, 1.0f};
}

engine::Color Rand::ColorHSV() const {
  const float h = Float(1.0f) * 6.0f;
  // The remainder wraps a draw of exactly 1 (h = 6) back to red. A draw of 0.25 gives h 1.5,
  // sector 1 and the colour (0.5, 1, 0).
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float q = 1.0f - f;
  switch (sector) {
    case 0: return {1, f, 0, 1};
    case 1: return {q, 1, 0, 1};
    case 2: return {0, 1, f, 1};
    case 3: return {0, q, 1, 1};
    case 4: return {f, 0, 1, 1};
    default: return {1, 0, q, 1};
  }
}

int Rand::uniqueInt(std::vector<bool>& arrBool, int iFor) const {
  if (arrBool.empty()) throw std::out_of_range("Rand::uniqueInt of an empty array");
  const int n = static_cast<int>(arrBool.size());
  int index = Int(n);
  // Counts from 1 because the first draw is already made: iFor 3 allows two more.
  for (int i = 1; i < iFor && arrBool[static_cast<size_t>(index)]; ++i) index = Int(n);
  arrBool[static_cast<size_t>(index)] = true;
  return index;
}

}  // namespace zonehold
