#pragma once
// The command line of the zonehold executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
  bool headless = false;
  int frames = -1;                  // headless: frames to run (-1: until the game quits)
  std::optional<uint64_t> seed;     // reproducible randomness
  std::string dataDir;              // persistent data folder override
  int scene = 0;                    // first scene's build index
  std::string screenshot;           // render one frame to this PNG and exit
  int width = 540, height = 960;    // window size
  bool checkData = false;
  std::optional<bool> online;       // --online / --offline force the reachability answer
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The usage text that --help prints.
std::string Usage();

}  // namespace engine
