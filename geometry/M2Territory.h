#pragma once
// The two sides' territories built from twelve-sided zones, as the match's territory service
// keeps them: land a side already holds stays with it, a new zone only takes free land, and
// giving a zone back rebuilds both sides from their remaining zones.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "geometry/M2SideDraw.h"

namespace zonehold {

struct M2ZonePolygon {
  /// The twelve-sided zone around a game point (clockwise from +x), as a region tree. A centre
  /// or radius that is not a finite number, a polygon reaching past the working square, or one
  /// whose edges are shorter than kMinEdge gives an empty region (logged).
  static M2Model Create(engine::Vec2 center, double radiusZona);
  /// The shortest edge a zone may have: five times the tolerance of the point and line tests.
  static constexpr double kMinEdge = 5 * Config::d_Epsilon;
  enum class Fit { Ok, Past, TooSmall };
  /// Whether a zone with these corners is made: not when it reaches past the working square, or
  /// has an edge shorter than kMinEdge.
  static Fit Check(const std::vector<DVector2>& corners);
  /// The zone's corners in the working square.
  static bool Corners(engine::Vec2 center, double radiusZona, std::vector<DVector2>& out);
};

class M2Territory {
 public:
  /// Adds the zone of `owner` (any id of the caller's) to one side; a radius of 0, or a zone that
  /// M2ZonePolygon refuses, adds nothing and is not listed. The same owner may be listed more
  /// than once.
  void Add_Zona(uint64_t owner, bool isMy, engine::Vec2 center, float radiusZona);
  /// Gives back one listed zone of `owner` and rebuilds both sides; an unlisted owner is ignored.
  void Minus_Zona(uint64_t owner, bool isMy);

  M2SideDraw& Side(bool isMy) { return isMy ? my_ : enemy_; }
  size_t ZoneCount(bool isMy) const { return (isMy ? zonesMy_ : zonesEnemy_).size(); }
  /// The polygon of the last listed zone of `owner` on a side, or null when none is listed.
  std::shared_ptr<const M2Model> Polygon(uint64_t owner, bool isMy) const {
    const std::vector<Zone>& zones = isMy ? zonesMy_ : zonesEnemy_;
    for (auto it = zones.rbegin(); it != zones.rend(); ++it)
      if (it->owner == owner) return it->polygon;
    return nullptr;
  }

 private:
  struct Zone {
    uint64_t owner;
    std::shared_ptr<M2Model> polygon;
    M2MinMax box;  // the polygon's exact box
  };
  /// A side's union of its first zones, as a rebuild left it (before the other side is cut away).
  struct Union {
    std::shared_ptr<M2Model> zone;  // the last zone united (kept alive so it is never mistaken)
    M2KeptBoundary boundary;
  };
  /// One side takes a zone: (mine + zone) - other, the other side's land staying with it.
  static void AddZoneTo(M2SideDraw& mine, const M2Model& zone, M2SideDraw& other);
  void Rebuild(bool isMy);
  /// How many of a side's first zones a rebuild takes up as kept; how many it unites again.
  size_t KeptUnions(bool isMy) const;
  size_t ToUniteAgain(bool isMy) const;
  /// Mends both sides inside a zone just given back (removed from its side's list); false, with
  /// both sides as they were, where a step of it does not close by itself.
  bool GiveBackNear(const Zone& given, bool isMy);

  M2SideDraw my_, enemy_;
  std::vector<Zone> zonesMy_, zonesEnemy_;
  /// Per side, the unions after each zone of the last rebuild: a rebuild starts again from the
  /// longest run of zones still listed in the same order instead of from nothing.
  std::vector<Union> unionsMy_, unionsEnemy_;
};

}  // namespace zonehold
