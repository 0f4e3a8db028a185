#pragma once
// Every random draw of the game goes through a Rand: a view of two of its world's streams (see
// engine/core/Random.h), the integer stream (integers, booleans, characters, picks, shuffles) and the
// float stream (float draws and what is built on them). The game's Rand draws from the world's game
// streams (what a match depends on); the looks Rand draws both kinds from the world's looks-and-sound
// stream, for icon flights, sound variants and other draws that must never change a match.
//
// Components reach them as `rand()` and `looks()` (AbstractBehaviour); code without a component
// takes a Rand from its caller, or makes one from the world: `Rand(runtime)`, `Rand::Looks(runtime)`.
// A Rand is a small value: copies draw from the same streams.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class Runtime;
}

namespace zonehold {

class Rand {
 public:
  /// The game's streams of `streams`.
  explicit Rand(engine::RandomStreams& streams) : int_(&streams.gameInt), float_(&streams.gameFloat) {}
  /// The game's streams of `world`.
  explicit Rand(engine::Runtime& world);
  /// The looks-and-sound stream of `streams` / `world`, for both kinds of draws.
  static Rand Looks(engine::RandomStreams& streams) { return Rand(streams.looks, streams.looks); }
  static Rand Looks(engine::Runtime& world);

  /// Integer in [0, count); 0 for count 0; a negative count throws std::invalid_argument.
  int Int(int count) const;
  /// Integer in [begin, count): the second argument is the exclusive upper bound; equal bounds
  /// give begin; begin above count throws std::invalid_argument.
  int Int(int begin, int count) const;
  /// Int(count) drawn again while it equals `without` (the caller leaves some value allowed).
  int Int_without(int count, int without) const;
  int Int_without(int count, int without1, int without2) const;
  int Int_without(int count, const std::vector<int>& without) const;

  /// Float in [0, count], both bounds included.
  float Float(float count) const;
  /// Float in [begin, count]; with begin above count the result lies between the two.
  float Float(float begin, float count) const;

  /// True in exactly `truePercentage` cases out of 100 (0 never, 100 always).
  bool Bool(int truePercentage) const;
  /// The same for a float percentage: true when a draw from [1, 100] is at most it.
  bool Bool(float truePercentage) const;
  /// True when Float(1) is at most `truePercentage01`.
  bool Bool01(float truePercentage01) const;

  /// A capital letter of the Russian alphabet, code in [0x410, 0x430).
  char16_t Char() const;

  /// A point at a random distance in [0, distance] in a random direction.
  engine::Vec2 Vector2Rounnd(float distance) const;
  engine::Vec2 Vector2Rounnd(float distanceMin, float distanceMax) const;
  /// The same on the x-z plane (y = 0).
  engine::Vec3 Vector3Rounnd_y0(float distance) const;

  /// A uniformly distributed unit rotation.
  engine::Quat Quaternion() const;
  /// A random opaque colour (r, g, b drawn in that order).
  engine::Color Color() const;
  /// An opaque colour of random hue at full saturation and value.
  engine::Color ColorHSV() const;

  /// A random element; an empty list throws std::out_of_range.
  template <class T>
  const T& List(const std::vector<T>& list) const {
    if (list.empty()) throw std::out_of_range("Rand::List of an empty list");
    return list[static_cast<size_t>(Int(static_cast<int>(list.size())))];
  }
  template <class T, size_t N>
  const T& Arr(const T (&arr)[N]) const {
    return arr[static_cast<size_t>(Int(static_cast<int>(N)))];
  }

  /// Any of `values` (the enumeration's values in ascending order) but the first.
  template <class T>
  T Enum_Without_0(const std::vector<T>& values) const {
    if (values.size() < 2) throw std::out_of_range("Rand::Enum_Without_0 needs two values");
    return values[static_cast<size_t>(Int(1, static_cast<int>(values.size())))];
  }
  /// A value of `values` not in `without`, drawn at most 1001 times; then the last one drawn.
  template <class T>
  T Enum_Without(const std::vector<T>& values, const std::vector<T>& without) const {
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
  int uniqueInt(std::vector<bool>& arrBool, int iFor) const;

  /// The integer stream (for shuffles and picks written elsewhere).
  std::mt19937_64& IntStream() const { return *int_; }
  std::mt19937_64& FloatStream() const { return *float_; }

  /// Steps of a float draw: a draw is step / kFloatSteps of the range, step in [0, kFloatSteps].
  static constexpr uint32_t kFloatSteps = 1u << 24;
  /// The float draw of [begin, count] for one step (step kFloatSteps gives count exactly).
  static float FloatAtStep(float begin, float count, uint32_t step);

  /// A uniform value in [0, bound) from `gen` (bound > 0).
  static uint64_t Below(std::mt19937_64& gen, uint64_t bound);

 private:
  Rand(std::mt19937_64& ints, std::mt19937_64& floats) : int_(&ints), float_(&floats) {}
  std::mt19937_64* int_;
  std::mt19937_64* float_;
};

}  // namespace zonehold
