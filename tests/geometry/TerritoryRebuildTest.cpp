// Giving a zone back rebuilds both sides by uniting their listed zones again; the territory
// takes up unions it kept from earlier rebuilds. Here it is held against the rules carried out
// from nothing on plain side regions, which must give the very same boundaries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneHistory.h"

namespace {

using namespace zone_history;
using zonehold::M2Model;
using zonehold::M2SideDraw;
using zonehold::M2Territory;
using zonehold::M2ZonePolygon;

// The territory rules with every rebuild starting from an empty side.
class FromNothing {
 public:
  void Apply(const Step& s) {
    auto& zones = s.isMy ? my_ : enemy_;
    if (s.add) {
      zones.push_back({s.owner, std::make_shared<M2Model>(M2ZonePolygon::Create(s.center, s.radius))});
      M2Territory::AddZoneTo(Side(s.isMy), *zones.back().second, Side(!s.isMy));
      return;
    }
    for (auto it = zones.begin(); it != zones.end(); ++it) {
      if (it->first != s.owner) continue;
      const zonehold::M2MinMax freed = it->second->GatherBox();
      zones.erase(it);
      Rebuild(s.isMy);
      // The other side is rebuilt where one of its zones comes near the zone given back (elsewhere
      // it gains nothing), as the territory does.
      for (const auto& z : s.isMy ? enemy_ : my_) {
        if (zonehold::M2MinMax::Cross_M2MinMax(z.second->GatherBox(), freed)) {
          Rebuild(!s.isMy);
          break;
        }
      }
      return;
    }
  }
  M2SideDraw& Side(bool isMy) { return isMy ? mySide : enemySide; }
  M2SideDraw mySide, enemySide;

 private:
  void Rebuild(bool isMy) {
    M2SideDraw& side = Side(isMy);
    side.Clear();
    for (const auto& z : isMy ? my_ : enemy_) M2Territory::UniteZone(side, *z.second);
    side.Minus_m2Model(Side(!isMy).Get_M2Model());
  }
  std::vector<std::pair<uint64_t, std::shared_ptr<M2Model>>> my_, enemy_;
};

void ExpectSameBoundary(M2SideDraw& a, M2SideDraw& b, const std::string& where) {
  const auto& x = a.listM2Segment();
  const auto& y = b.listM2Segment();
  ASSERT_EQ(x.size(), y.size()) << where;
  for (size_t i = 0; i < x.size(); ++i) {
    const auto p = x[i]->point1->pos2d, q = x[i]->point2->pos2d;
    const auto r = y[i]->point1->pos2d, t = y[i]->point2->pos2d;
    ASSERT_TRUE(p.x == r.x && p.y == r.y && q.x == t.x && q.y == t.y) << where << " segment " << i;
  }
}

TEST(TerritoryRebuild, KeptUnionsGiveTheSameSidesAsUnitingFromNothing) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // Histories that give zones back often (from the front, the middle and the end of the lists),
  // with an owner listed twice so one of its zones stays after the first is given back.
  for (uint64_t seed : {3u, 11u, 29u}) {
    std::vector<Step> history = MakeHistory(seed, 30, 30.0f, 2);
    Step twice = history[0];
    twice.center = {twice.center.x + 2, twice.center.y - 1};
    history.insert(history.begin() + 1, twice);
    Step back = twice;
    back.add = false;
    history.push_back(back);
    history.push_back(twice);
    history.push_back(back);
    M2Territory ours;
    FromNothing ref;
    for (size_t i = 0; i < history.size(); ++i) {
      Replay(ours, history[i]);
      ref.Apply(history[i]);
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(i);
      ExpectSameBoundary(ours.Side(true), ref.mySide, where + " my");
      ExpectSameBoundary(ours.Side(false), ref.enemySide, where + " enemy");
    }
  }
}

}  // namespace
