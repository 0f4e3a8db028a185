#pragma once
// The random streams of one world, each derived from the world's seed by purpose, so that draws of
// one purpose never move another's: the game's integer and float streams (what a match depends
// on) and the looks stream (icon flights, sound variants, particle looks, shakes), so a cosmetic
// draw never changes a match. Reseeding starts every stream again.
#include <cstdint>
#include <random>

namespace engine {

class RandomStreams {
 public:
  explicit RandomStreams(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed) {
    seed_ = seed;
    gameInt.seed(Mix(seed ^ kGameIntSalt));
    gameFloat.seed(Mix(seed ^ kGameFloatSalt));
    looks.seed(Mix(seed ^ kLooksSalt));
  }
  uint64_t SeedValue() const { return seed_; }

  /// The game's integer stream (integers, booleans, characters, picks, shuffles).
  std::mt19937_64 gameInt;
  /// The game's float stream (float draws and what is built on them).
  std::mt19937_64 gameFloat;
  /// Looks and sound: draws that change nothing a match depends on.
  std::mt19937_64 looks;

  /// SplitMix64's finaliser: spreads a seed over all bits.
  static uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  static constexpr uint64_t kGameIntSalt = 0x9E3779B97F4A7C15ull;
  static constexpr uint64_t kGameFloatSalt = 0xC2B2AE3D27D4EB4Full;
  static constexpr uint64_t kLooksSalt = 0x165667B19E3779F9ull;
  uint64_t seed_ = 0;
};

}  // namespace engine
