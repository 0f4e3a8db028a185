// The watch every test executable keeps over the log (support/LoggedErrors.h): an error no test
// claims fails the running test, wherever it was logged; a claim takes its lines and fails when
// none came.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

using testing_support::ExpectLoggedError;

TEST(LogWatch, AnUnclaimedErrorFailsTheTestWithItsLineAndAWarningDoesNot) {
  EXPECT_NONFATAL_FAILURE(engine::Log::Error("the save folder is gone"), "[error] the save folder is gone");
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { engine::Log::Error("a worker's fault"); }).join(),
                                         "[error] a worker's fault");
  engine::Log::Warning("a warning is not a failure");
}

TEST(LogWatch, AClaimTakesMatchingLinesFromEveryThreadAndFailsWhenNoneCame) {
  {
    ExpectLoggedError outer("no row of kind");
    ExpectLoggedError inner("no row of kind 7");
    engine::Log::Error("stat rows: no row of kind 7");
    std::thread([] { engine::Log::Error("stat rows: no row of kind 7"); }).join();
    engine::Log::Error("stat rows: no row of kind 8");
    EXPECT_EQ(inner.Count(), 2u) << "the latest claim that matches takes the line";
    EXPECT_EQ(outer.Lines(), std::vector<std::string>{"stat rows: no row of kind 8"});
  }
  // A claim ends with its scope.
  EXPECT_NONFATAL_FAILURE(engine::Log::Error("stat rows: no row of kind 7"), "does not claim");
  EXPECT_NONFATAL_FAILURE({ ExpectLoggedError never("never logged"); },
                          "An error containing \"never logged\" was expected in the log; none came");
}
