/*
 * Turns the argument list into Options in one pass from left to right. ParseCommandLine() stops at
 * the first problem and puts a message in error, while options keeps what was read until then, so
 * callers must check error first. An option given twice takes its last value.
 */
#include "engine/core/CommandLine.h"

#include <charconv>

namespace engine {

namespace {
// Succeeds only when the whole text is a number that fits T: "12x", an empty text and "+5" fail,
// and so does "-1" for the unsigned seed.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string Usage() {
  return "usage: zonehold [options]\n"
         "  --headless            run without a window\n"
         "  --frames N            with --headless: run N frames, then exit\n"
         "  --seed N              seed every random stream (reproducible runs)\n"
         "  --data-dir DIR        keep saves and settings in DIR\n"
         "  --scene N             start in the scene of build index N (default 0)\n"
         "  --screenshot FILE     render one frame to FILE (PNG) and exit; needs no display\n"
         "  --size WxH            window size in pixels (default 540x960)\n"
         "  --check-data          load all editor data, report problems, exit non-zero on any\n"
         "  --online, --offline   force the internet reachability answer\n"
         "  --help                show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it as an option. Whatever follows is
    // taken: "--frames --headless" reads "--headless" as the count, which then fails to parse.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--check-data") o.checkData = true;
    else if (a == "--online") o.online = true;
    else if (a == "--offline") o.online = false;
    else if (a == "--frames") {
      if (!value(v)) break;
      // Negative counts are refused, so in a result without error -1 means the option was not
      // given.
      if (!ParseNumber(v, o.frames) || o.frames < 0) { r.error = "--frames needs a whole number >= 0"; break; }
    } else if (a == "--seed") {
      if (!value(v)) break;
      uint64_t s;
      if (!ParseNumber(v, s)) { r.error = "--seed needs a whole number >= 0"; break; }
      o.seed = s;
    } else if (a == "--scene") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.scene) || o.scene < 0) { r.error = "--scene needs a build index >= 0"; break; }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
      if (o.dataDir.empty()) { r.error = "--data-dir needs a folder"; break; }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
      if (o.screenshot.empty()) { r.error = "--screenshot needs a file"; break; }
    } else if (a == "--size") {
      if (!value(v)) break;
      // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because
      // "960x2" is not wholly a number.
      size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
          !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
          o.height > 8192) {
        r.error = "--size needs WxH, each from 64 to 8192";
        break;
      }
    } else {
      r.error = "unknown option " + a;
      break;
    }
  }
  return r;
}

}  // namespace engine
