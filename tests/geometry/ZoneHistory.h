#pragma once
// Seeded histories of adding and removing twelve-sided zones for two sides, the same history
// replayed on Clipper (integer coordinates after scaling) as a reference, and region measures.
// Shared by the region tests and the region benchmark.
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/M2SideDraw.h"
#include "geometry/M2Territory.h"

namespace zone_history {

struct Step {
  bool add = true;
  bool isMy = true;
  uint64_t owner = 0;
  engine::Vec2 center;
  float radius = 3;
};

/// Appends the addition `s` to a history and lists it; with `removeEvery` > 0, then draws whether
/// to give back a listed zone (about one in `removeEvery`) and which.
inline void AddStep(std::mt19937_64& gen, const Step& s, int removeEvery, std::vector<Step>& steps,
                    std::vector<Step>& listed) {
  steps.push_back(s);
  listed.push_back(s);
  if (removeEvery > 0 && listed.size() > 2 && gen() % static_cast<uint64_t>(removeEvery) == 0) {
    const size_t k = gen() % listed.size();
    Step out = listed[k];
    out.add = false;
    steps.push_back(out);
    listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

/// `zones` additions for two sides in a square of side `spread` around the origin, with
/// removals of earlier zones mixed in (one removal for about every `removeEvery` additions).
inline std::vector<Step> MakeHistory(uint64_t seed, int zones, float spread = 40.0f, int removeEvery = 3) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<float> pos(-spread / 2, spread / 2), rad(2.0f, 9.0f);
  std::vector<Step> steps;
  std::vector<Step> listed;
  uint64_t next = 1;
  for (int i = 0; i < zones; ++i) {
    Step s;
    s.owner = next++;
    s.isMy = gen() % 2 == 0;
    s.center = {pos(gen), pos(gen)};
    s.radius = rad(gen);
    AddStep(gen, s, removeEvery, steps, listed);
  }
  return steps;
}

/// A history kept in a file: one step a line, "STEP add OWNER SIDE X Y RADIUS" or
/// "STEP remove OWNER SIDE" (SIDE "my" or "enemy", numbers as printed floats); lines starting with
/// '#' and empty lines are skipped. A line it cannot read throws std::runtime_error naming it.
inline std::vector<Step> LoadHistory(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open history " + path);
  std::vector<Step> steps;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string index, kind, side, x, y, radius;
    Step s;
    words >> index >> kind >> s.owner >> side;
    s.add = kind == "add";
    if (s.add) words >> x >> y >> radius;
    if (!words || (kind != "add" && kind != "remove") || (side != "my" && side != "enemy"))
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not a step: " + line);
    s.isMy = side == "my";
    if (s.add) {
      // Read as floats, as the game hands them over: the printed digits give the float back exactly.
      s.center = {std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr)};
      s.radius = std::strtof(radius.c_str(), nullptr);
    }
    steps.push_back(s);
  }
  return steps;
}

inline void Replay(zonehold::M2Territory& t, const Step& s) {
  if (s.add) t.Add_Zona(s.owner, s.isMy, s.center, s.radius);
  else t.Minus_Zona(s.owner, s.isMy);
}

/// Working-square units to Clipper's integers.
constexpr double kScale = 1e5;

inline ClipperLib::Path ToPath(const std::vector<zonehold::DVector2>& pts) {
  ClipperLib::Path p;
  for (const auto& v : pts)
    p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(v.x * kScale)),
                   static_cast<ClipperLib::cInt>(std::llround(v.y * kScale)));
  return p;
}

inline ClipperLib::Paths Boolean(ClipperLib::ClipType op, const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  ClipperLib::Clipper c;
  c.AddPaths(a, ClipperLib::ptSubject, true);
  c.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(op, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

/// The territory rules on Clipper regions.
class ClipperTerritory {
 public:
  void Apply(const Step& s) {
    auto& mine = s.isMy ? my : enemy;
    auto& other = s.isMy ? enemy : my;
    auto& zones = s.isMy ? zonesMy : zonesEnemy;
    if (s.add) {
      std::vector<zonehold::DVector2> corners;
      // The zones our territory refuses are not listed.
      if (!zonehold::M2ZonePolygon::Corners(s.center, s.radius, corners) ||
          zonehold::M2ZonePolygon::Check(corners) != zonehold::M2ZonePolygon::Fit::Ok)
        return;
      ClipperLib::Path p = ToPath(corners);
      zones.push_back({s.owner, p});
      mine = Boolean(ClipperLib::ctUnion, mine, {p});
      mine = Boolean(ClipperLib::ctDifference, mine, other);
    } else {
      for (auto it = zones.begin(); it != zones.end(); ++it) {
        if (it->first == s.owner) {
          zones.erase(it);
          mine = Rebuild(zones, other);
          other = Rebuild(s.isMy ? zonesEnemy : zonesMy, mine);
          return;
        }
      }
    }
  }

  ClipperLib::Paths my, enemy;
  std::vector<std::pair<uint64_t, ClipperLib::Path>> zonesMy, zonesEnemy;

 private:
  static ClipperLib::Paths Rebuild(const std::vector<std::pair<uint64_t, ClipperLib::Path>>& zones,
                                   const ClipperLib::Paths& other) {
    // The union of all the zones in one go (uniting them one by one takes as long as the rest of
    // a long history together).
    ClipperLib::Paths all;
    all.reserve(zones.size());
    for (const auto& z : zones) all.push_back(z.second);
    return Boolean(ClipperLib::ctDifference, Boolean(ClipperLib::ctUnion, all, {}), other);
  }
};

/// Area of Clipper paths in working-square units (holes count negative).
inline double Area(const ClipperLib::Paths& paths) {
  double a = 0;
  for (const auto& p : paths) a += ClipperLib::Area(p);
  return a / (kScale * kScale);
}

/// Area enclosed by a side's outline loops: clockwise outer loops add, holes subtract.
inline double Area(zonehold::M2SideDraw& side) {
  double a = 0;
  for (const auto& loop : side.Get_listM2Perimetr()) {
    const auto& pts = loop.listPointTHSNIZ;
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto& p = pts[i]->pos2d;
      const auto& q = pts[(i + 1) % pts.size()]->pos2d;
      a += p.x * q.y - q.x * p.y;
    }
  }
  return -a / 2;
}

/// Is a working-square point inside Clipper paths (nonzero winding of oriented paths).
inline bool Inside(const ClipperLib::Paths& paths, zonehold::DVector2 q) {
  const ClipperLib::IntPoint ip(static_cast<ClipperLib::cInt>(std::llround(q.x * kScale)),
                                static_cast<ClipperLib::cInt>(std::llround(q.y * kScale)));
  int winding = 0;
  for (const auto& p : paths)
    if (ClipperLib::PointInPolygon(ip, p) != 0) winding += ClipperLib::Orientation(p) ? 1 : -1;
  return winding > 0;
}

/// Distance from a working-square point to the nearest edge of the paths.
inline double DistanceToBoundary(const ClipperLib::Paths& paths, zonehold::DVector2 q) {
  double best = 1e300;
  for (const auto& p : paths) {
    for (size_t i = 0; i < p.size(); ++i) {
      const zonehold::DVector2 a(p[i].X / kScale, p[i].Y / kScale);
      const auto& n = p[(i + 1) % p.size()];
      const zonehold::DVector2 b(n.X / kScale, n.Y / kScale);
      const zonehold::DVector2 ab = b - a;
      double t = zonehold::DVector2::Dot(q - a, ab) / std::max(ab.sqrMagnitude(), 1e-300);
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      best = std::min(best, zonehold::DVector2::Distance(q, a + ab * t));
    }
  }
  return best;
}

}  // namespace zone_history
