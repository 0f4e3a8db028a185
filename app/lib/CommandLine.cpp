#include "app/lib/CommandLine.h"

#include <cctype>
#include <charconv>
#include <set>

#include "engine/io/UtcClock.h"
#include "framework/flow/SceneNumbers.h"

namespace zonehold {

namespace {
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Reads exactly `n` digits at `pos` into `out`.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[pos + i]))) return false;
  ParseNumber(s.substr(pos, n), out);
  pos += n;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

std::optional<int64_t> ParseUtc(std::string_view s) {
  size_t pos = 0;
  int y, mo, d, h = 0, mi = 0, sec = 0;
  int64_t fraction = 0;  // ticks
  if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
      !Digits(s, pos, 2, d))
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
  int offsetMinutes = 0;
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!Digits(s, pos, 2, h) || !Expect(s, pos, ':') || !Digits(s, pos, 2, mi)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!Digits(s, pos, 2, sec)) return std::nullopt;
      if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int64_t scale = engine::UtcClock::kTicksPerSecond;
        size_t start = pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
          scale /= 10;
          fraction += (s[pos] - '0') * scale;  // digits past the tick are dropped
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos] == 'Z' || s[pos] == 'z') {
        ++pos;
      } else if (s[pos] == '+' || s[pos] == '-') {
        int sign = s[pos] == '-' ? -1 : 1, oh, om;
        ++pos;
        if (!Digits(s, pos, 2, oh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, om) || oh > 23 || om > 59)
          return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
      }
    }
    if (pos != s.size()) return std::nullopt;
  }
  int64_t seconds = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec - offsetMinutes * 60;
  int64_t ticks = engine::UtcClock::kUnixEpochTicks + seconds * engine::UtcClock::kTicksPerSecond + fraction;
  // An offset may push the first or the last day out of the clock's range.
  constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

std::string Usage() {
  return "usage: zonehold [options]\n"
         "  --headless            run without a window, until the game quits (or --frames)\n"
         "  --frames N            run N frames, then exit (headless, window or screenshot)\n"
         "  --seed N              the world's seed (default: drawn at random; printed as \"seed: N\")\n"
         "  --utc ISO-8601        where a headless or screenshot run's UTC clock starts\n"
         "  --input FILE          timed input for a headless or screenshot run (JSON lines)\n"
         "  --data-dir DIR        keep saves and settings in DIR\n"
         "  --scene N             start in the scene of build index N\n"
         "  --screenshot FILE     render to FILE (PNG) after the frames and exit; needs no display\n"
         "  --size WxH            window size in pixels (default 540x960)\n"
         "  --player KIND         play one match (idle, sensible or mirror) and print \"match: ...\";\n"
         "                        in a fresh folder unless --data-dir; --scene 2..8 picks the map\n"
         "  --to-menu             with --player: press Continue on the result window and run until the\n"
         "                        menu has settled the match; prints \"menu: ...\" too\n"
         "  --check-data          load all editor data, report problems, exit non-zero on any\n"
         "  --online, --offline   force the internet reachability answer\n"
         "  --help                show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Each flag counts once: a second one would say something the first may contradict.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string flag = a == "-h" ? "--help" : a;
    if (!given.insert(flag).second) {
      r.error = flag + " is given twice";
      break;
    }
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
    else if (a == "--to-menu") o.toMenu = true;
    else if (a == "--frames") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.frames) || o.frames < 0) { r.error = "--frames needs a whole number >= 0"; break; }
    } else if (a == "--seed") {
      if (!value(v)) break;
      uint64_t s;
      if (!ParseNumber(v, s)) { r.error = "--seed needs a whole number >= 0"; break; }
      o.seed = s;
    } else if (a == "--utc") {
      if (!value(v)) break;
      o.utcTicks = ParseUtc(v);
      if (!o.utcTicks) { r.error = "--utc needs an ISO-8601 instant such as 2026-01-01T00:00:00Z"; break; }
    } else if (a == "--scene") {
      if (!value(v)) break;
      int scene;
      if (!ParseNumber(v, scene) || scene < 0) { r.error = "--scene needs a build index >= 0"; break; }
      o.scene = scene;
    } else if (a == "--player") {
      if (!value(v)) break;
      if (v == "idle") o.player = PlayerKind::Idle;
      else if (v == "sensible") o.player = PlayerKind::Sensible;
      else if (v == "mirror") o.player = PlayerKind::Mirror;
      else { r.error = "--player needs idle, sensible or mirror"; break; }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
      if (o.dataDir.empty()) { r.error = "--data-dir needs a folder"; break; }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
      if (o.screenshot.empty()) { r.error = "--screenshot needs a file"; break; }
    } else if (a == "--input") {
      if (!value(o.inputFile)) break;
      if (o.inputFile.empty()) { r.error = "--input needs a file"; break; }
    } else if (a == "--size") {
      if (!value(v)) break;
      size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), o.width) ||
          !ParseNumber(std::string_view(v).substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
          o.width > 8192 || o.height > 8192) {
        r.error = "--size needs WxH, each from 64 to 8192";
        break;
      }
    } else {
      r.error = "unknown option " + a;
      break;
    }
  }
  if (r.error.empty() && given.count("--online") && given.count("--offline"))
    r.error = "--online and --offline contradict each other";
  if (r.error.empty() && o.player && o.scene && (*o.scene != kBootScene && (*o.scene < kFirstBattleScene || *o.scene > kLastBattleScene)))
    r.error = "--player plays a battle scene: --scene 0 (the starter's pick) or 2 to 8";
  if (r.error.empty() && o.toMenu && !o.player) r.error = "--to-menu needs --player";
  if (r.error.empty() && !o.inputFile.empty() && !o.headless && o.screenshot.empty())
    r.error = "--input needs --headless or --screenshot";
  return r;
}

}  // namespace zonehold
