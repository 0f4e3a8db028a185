// zonehold: the executable only parses its command line and hands over to the game library.
#include <cstdio>

#include "app/lib/Game.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  zonehold::ParseResult parsed = zonehold::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zonehold: %s\n%s", parsed.error.c_str(), zonehold::Usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", zonehold::Usage().c_str());
    return 0;
  }
  return zonehold::RunGame(parsed.options, argv[0]);
}
