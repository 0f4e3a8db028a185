// A seeded mutation run over the golden files, a fixed number of mutants: every mutant either reads
// or is refused with a ReadError; one that reads is written and read again to the same bytes, and
// the typed readers of every record type refuse what is not theirs the same clean way. The game's
// own file readers get the same run in tests/battle; a longer one is bench/framework/saves' fuzz.
#include <gtest/gtest.h>

#include <random>

#include "SaveRecords.h"
#include "engine/nrbf/Stream.h"
#include "support/StreamMutator.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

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
  constexpr int kMutants = 6000;
  int readable = 0;
  for (int run = 1; run <= kMutants; ++run) {
    std::vector<uint8_t> b = seeds[static_cast<size_t>(run) % seeds.size()];
    testing_support::MutateStream(b, rng);
    try {
      Document doc = Read(b);
      ++readable;
      std::vector<uint8_t> again = Write(doc);
      EXPECT_EQ(FirstDifference(Write(Read(again)), again), "") << "run " << run;
    } catch (const ReadError&) {
    }
    RefusedCleanlyOrRead([&] { ReadList(CardShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(HeroShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(HouseShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(ResShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(ArenaShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(ChestShape(), b); });
    RefusedCleanlyOrRead([&] { ReadList(LiderShape(), b); });
    RefusedCleanlyOrRead([&] { ReadDictionary<DataMainPeremen, ST>("DataMainPeremen", StShape(), b); });
  }
  RecordProperty("mutants", kMutants);
  EXPECT_GT(readable, 0) << "some mutants stay readable, so the write-back path is exercised";
}
