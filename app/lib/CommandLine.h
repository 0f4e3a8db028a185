#pragma once
// The command line of the zonehold executable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "players/PlayerKind.h"

namespace zonehold {

/// Frames a --screenshot run draws before it takes the picture, unless --frames says otherwise.
constexpr int kScreenshotFrames = 2;

struct Options {
  bool headless = false;
  int frames = -1;                  // frames to run (-1: until the game quits or the window closes)
  std::optional<uint64_t> seed;     // the world's seed; drawn from the system's entropy when missing
  std::optional<int64_t> utcTicks;  // --utc: where a headless run's UTC clock starts
  std::string dataDir;              // persistent data folder override
  std::optional<int> scene;         // first scene's build index
  std::string screenshot;           // render to this PNG after the frames and exit
  std::string inputFile;            // --input: timed input lines for a headless or screenshot run
  int width = 540, height = 960;    // window size
  bool checkData = false;
  std::optional<bool> online;       // --online / --offline force the reachability answer
  bool help = false;
  std::optional<PlayerKind> player;  // --player: play one match from the match starter
  bool toMenu = false;               // --to-menu: after the match, Continue to the menu until it has settled it
  // Not a flag: why the start found the data folder unusable ("" when it can be used); the world's
  // settings store tells it, as the first failed write of the run.
  std::string dataFolderFault;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The usage text that --help prints.
std::string Usage();

/// Reads an ISO-8601 instant ("2026-01-01", "2026-01-01T08:30:00Z", "...T08:30:00.250+02:00"; no
/// zone means UTC) as UTC clock ticks; none when it is not one, or lies outside years 1 to 9999.
std::optional<int64_t> ParseUtc(std::string_view text);

}  // namespace zonehold
