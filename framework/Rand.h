#pragma once
// Every random draw of the game goes through Rand. Two streams: the integer stream (integers,
// booleans, characters, picks, shuffles) and the float stream (float draws and what is built on
// them). Each stream is seeded from the running Runtime's seed (so a `--seed N` run repeats
// itself), or from the system's entropy source when no runtime exists.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"

namespace zonehold {

class Rand {
 public:
  /// Integer in [0, count); 0 for count 0; a negative count throws std::invalid_argument.
  static int Int(int count);
  /// Integer in [begin, count): the second argument is the exclusive upper bound; equal bounds
  /// give begin; begin above count throws std::invalid_argument.
  static int Int(int begin, int count);
  /// Int(count) drawn again while it equals `without` (the caller leaves some value allowed).
  static int Int_without(int count, int without);
  static int Int_without(int count, int without1, int without2);
  static int Int_without(int count, const std::vector<int>& without);

  /// Float in [0, count], both bounds included.
  static float Float(float count);
  /// Float in [begin, count]; with begin above count the result lies between the two.
  static float Float(float begin, float count);

  /// True in exactly `truePercentage` cases out of 100 (0 never, 100 always).
  static bool Bool(int truePercentage);
  /// The same for a float percentage: true when a draw from [1, 100] is at most it.
  static bool Bool(float truePercentage);
  /// True when Float(1) is at most `truePercentage01`.
  static bool Bool01(float truePercentage01);

  /// A capital letter of the Russian alphabet, code in [0x410, 0x430).
  static char16_t Char();

  /// A point at a random distance in [0, distance] in a random direction.
  static engine::Vec2 Vector2Rounnd(float distance);
  static engine::Vec2 Vector2Rounnd(float distanceMin, float distanceMax);
  /// The same on the x-z plane (y = 0).
  static engine::Vec3 Vector3Rounnd_y0(float distance);

  /// A uniformly distributed unit rotation.
  static engine::Quat Quaternion();
  /// A random opaque colour (r, g, b drawn in that order).
  static engine::Color Color();
  /// An opaque colour of random hue at full saturation and value.
  static engine::Color ColorHSV();

  /// A random element; an empty list throws std::out_of_range.
  template <class T>
  static const T& List(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Rand::List of an empty list");
    return list[static_cast<size_t>(Int(static_cast<int>(list.size())))];
  }
  template <class T, size_t N>
  static const T& Arr(const T (&arr)[N]) {
    return arr[static_cast<size_t>(Int(static_cast<int>(N)))];
  }

  /// Any of `values` (the enumeration's values in ascending order) but the first.
  template <class T>
  static T Enum_Without_0(const std::vector<T>& values) {
    if (values.size() < 2) throw std::out_of_range("Rand::Enum_Without_0 needs two values");
    return values[static_cast<size_t>(Int(1, static_cast<int>(values.size())))];
  }
  /// A value of `values` not in `without`, drawn at most 1001 times; then the last one drawn.
  template <class T>
  static T Enum_Without(const std::vector<T>& values, const std::vector<T>& without) {
    if (values.empty()) throw std::out_of_range("Rand::Enum_Without of no values");
    auto contains = [&](const T& v) {
      for (const T& w : without)
        if (w == v) return true;
      return false;
    };
    T v = values[static_cast<size_t>(Int(static_cast<int>(values.size())))];
    for (int count = 1; contains(v) && count <= 1000; ++count)
      v = values[static_cast<size_t>(Int(static_cast<int>(values.size())))];
    return v;
  }

  /// Up to `iFor` (at least one) draws of an index, stopping at the first free one; the index
  /// returned is marked taken. When every draw hit a taken index the last one is returned.
  /// An empty array throws std::out_of_range.
  static int uniqueInt(std::vector<bool>& arrBool, int iFor);

  /// Seeds both streams from `seed` (each stream mixes in its own constant).
  static void Seed(uint64_t seed);
  /// Forgets the seeding; the next draw seeds again from the runtime or the entropy source.
  static void Reset();

  /// The integer stream (for shuffles and picks written elsewhere).
  static std::mt19937_64& IntStream();
  static std::mt19937_64& FloatStream();

  /// Steps of a float draw: a draw is step / kFloatSteps of the range, step in [0, kFloatSteps].
  static constexpr uint32_t kFloatSteps = 1u << 24;
  /// The float draw of [begin, count] for one step (step kFloatSteps gives count exactly).
  static float FloatAtStep(float begin, float count, uint32_t step);

  /// A uniform value in [0, bound) from `gen` (bound > 0).
  static uint64_t Below(std::mt19937_64& gen, uint64_t bound);
};

}  // namespace zonehold
