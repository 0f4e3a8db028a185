/*
 * Applies one to four random edits in place, each to what the previous one left. All randomness
 * comes from the caller's generator, so a mutant depends on the seed and on the calls made before
 * it. Edits that need bytes skip a buffer too short for them.
 */
#pragma once
// Seeded mutations of a save stream for the reader fuzz runs: bit flips, byte changes, telling
// 32-bit values (sizes, counts, ids) written over, and bytes inserted, cut or repeated.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace testing_support {

inline void MutateStream(std::vector<uint8_t>& b, std::mt19937& rng) {
  // Zero is answered apart because n - 1 would wrap to the largest size_t.
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  static const int32_t interesting[] = {0, 1, -1, 2, 255, 256, INT_MAX, INT_MIN, 0x7FFF, 1 << 20, -2, 3};
  int count = 1 + static_cast<int>(pick(4));
  for (int k = 0; k < count; ++k) {
    switch (pick(6)) {
      case 0:
        if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:
        if (!b.empty()) b[pick(b.size())] = static_cast<uint8_t>(pick(256));
        break;
      case 2:
        if (b.size() >= 4) {
          int32_t v = interesting[pick(std::size(interesting))];
          // Leaves room for four bytes: a size of 4 allows only offset 0.
          size_t at = pick(b.size() - 3);
          // Low byte first: 256 becomes 00 01 00 00.
          for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        }
        break;
      case 3:
        b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), static_cast<uint8_t>(pick(256)));
        break;
      case 4:
        if (!b.empty()) {
          // Clipped to the tail: at 8 of 10 bytes, at most 2 go.
          size_t at = pick(b.size()), n = std::min(b.size() - at, 1 + pick(16));
          b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
        }
        break;
      case 5:
        if (!b.empty()) {
          size_t at = pick(b.size()), n = std::min(b.size() - at, 1 + pick(32));
          // Copied out first, since a vector's insert may not take a range of itself.
          std::vector<uint8_t> chunk(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
          b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), chunk.begin(), chunk.end());
        }
        break;
    }
  }
}

}  // namespace testing_support
