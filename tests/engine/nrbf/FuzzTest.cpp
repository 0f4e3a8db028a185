// A seeded mutation run over the golden files, bounded in time: every mutant either reads or is
// refused with a ReadError; one that reads is written and read again to the same bytes, and the
// typed readers refuse what is not theirs the same clean way.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

void Mutate(std::vector<uint8_t>& b, std::mt19937& rng) {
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
          size_t at = pick(b.size() - 3);
          for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        }
        break;
      case 3:
        b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), static_cast<uint8_t>(pick(256)));
        break;
      case 4:
        if (!b.empty()) {
          size_t at = pick(b.size()), n = std::min(b.size() - at, 1 + pick(16));
          b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
        }
        break;
      case 5:
        if (!b.empty()) {
          size_t at = pick(b.size()), n = std::min(b.size() - at, 1 + pick(32));
          std::vector<uint8_t> chunk(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
          b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), chunk.begin(), chunk.end());
        }
        break;
    }
  }
}

template <class F>
void RefusedCleanlyOrRead(F&& read) {
  try {
    read();
  } catch (const ReadError&) {
  }
}

}  // namespace

TEST(ReaderFuzz, SeededMutantsOfTheFixturesNeverCrash) {
  std::vector<std::vector<uint8_t>> seeds;
  for (const std::string& name : GoldenNames()) seeds.push_back(Golden(name));
  std::mt19937 rng(20240611);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int runs = 0, readable = 0;
  // At least 1,000 mutants whatever the machine's load; more while the 3 s last.
  while (runs < 1000 || (std::chrono::steady_clock::now() < deadline && runs < 200000)) {
    std::vector<uint8_t> b = seeds[static_cast<size_t>(runs) % seeds.size()];
    Mutate(b, rng);
    ++runs;
    try {
      Document doc = Read(b);
      ++readable;
      std::vector<uint8_t> again = Write(doc);
      EXPECT_EQ(FirstDifference(Write(Read(again)), again), "") << "run " << runs;
    } catch (const ReadError&) {
    }
    RefusedCleanlyOrRead([&] { ReadList(CardShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(LiderShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(ChestShape(), b); });
    RefusedCleanlyOrRead([&] { ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(), b); });
  }
  RecordProperty("runs", runs);
  EXPECT_GE(runs, 1000);  // exactly 1,000 when the machine is too busy for more in 3 s
  EXPECT_GT(readable, 0) << "some mutants stay readable, so the write-back path is exercised";
}
