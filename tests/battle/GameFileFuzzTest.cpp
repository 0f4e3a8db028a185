// The game's own file readers over a fixed number of seeded mutants of every golden fixture and of
// a file of every record type the game stores (a longer run: bench/framework/saves, fuzz_saves).
#include <gtest/gtest.h>

#include "support/GameFileFuzz.h"

TEST(GameFileFuzz, EveryStoresReaderRefusesOrRoundTripsEachMutant) {
  testing_support::FuzzTally tally = testing_support::FuzzGameFiles(ZH_SOURCE_DIR, 20261218, 3000);
  EXPECT_EQ(tally.mutants, 3000);
  EXPECT_TRUE(tally.problems.empty()) << tally.problems.size() << " problems, the first: " << tally.problems.front();
  EXPECT_GT(tally.readable, 0) << "some mutants stay readable, so the write-back is exercised";
  EXPECT_GE(testing_support::GameFileCorpus(ZH_SOURCE_DIR).size(), 19u) << "every golden fixture and record type";
  RecordProperty("readable", tally.readable);
}
