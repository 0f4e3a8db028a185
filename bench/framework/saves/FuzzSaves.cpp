// The longer run of the game's file readers over seeded mutants (the ctest run takes 3,000):
//   fuzz_saves [COUNT [SEED]]      (default 200,000 mutants, seed 1)
// Prints the tally; exits 1 on any problem.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "support/GameFileFuzz.h"

int main(int argc, char** argv) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  int count = argc > 1 ? std::atoi(argv[1]) : 200000;
  auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  testing_support::FuzzTally t = testing_support::FuzzGameFiles(ZH_SOURCE_DIR, seed, count);
  std::printf("mutants %d, readable by some store %d, problems %zu\n", t.mutants, t.readable, t.problems.size());
  for (size_t i = 0; i < t.problems.size() && i < 20; ++i) std::printf("  %s\n", t.problems[i].c_str());
  return t.problems.empty() ? 0 : 1;
}
