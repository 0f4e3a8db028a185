#pragma once
// The mirror player: the opponent's own rules, played for the player's side. It floods its own
// path grid (the opponent's PathEnemy) from the player's base, and keeps one plan per spot, the
// nearest Wood and Stone first: while the spot lies beyond the territory, a beacon at the farthest
// point of the traced path inside it; once the territory holds the spot, warehouses beside it
// until the spot is full. An opponent within 3 of the frontier is answered by a tower, or by
// barracks five steps back, on an even draw. Builds are paced as the opponent's are (2 s and up
// apart, from the world's game stream), and every 3 s an opponent unit inside the territory gets
// a tower in its way while stone allows.
#include <vector>

#include "engine/core/Math.h"

namespace zonehold {

class MatchPlayer;
class PathEnemy;
class ResMir;

class MirrorRules {
 public:
  explicit MirrorRules(MatchPlayer& player) : player_(player) {}
  /// One decision of the build phase (the player's think pace).
  void Step();

 private:
  struct Plan {
    ResMir* spot = nullptr;
    std::vector<engine::Vec2> way;  // from the spot toward the base
    bool done = false;
  };
  void Start();
  bool StepPlan(Plan& plan);
  bool TowerAnswer();

  MatchPlayer& player_;
  PathEnemy* grid_ = nullptr;
  std::vector<Plan> plans_;
  bool started_ = false;
  double nextBuild_ = 0, nextTower_ = 0;
};

}  // namespace zonehold
