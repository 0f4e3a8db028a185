#include "players/MirrorRules.h"

#include <algorithm>
#include <cmath>

#include "players/MatchPlayer.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/map/ZonaMM.h"
#include "battle/opponent/PathEnemy.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

using engine::Vec2;

namespace {

float Dist2(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The opponent's numbers: a path traced over at most 50 nodes, a frontier alert at 3, a tower
// answer at 35 stone, barracks five steps back.
constexpr int kTrace = 50;
constexpr float kAlert = 3, kTowerStone = 35;
constexpr int kBack = 5;

}  // namespace

void MirrorRules::Start() {
  started_ = true;
  MatchPlayer& p = player_;
  grid_ = p.object().GetComponent<PathEnemy>();
  House* base = p.houseMM ? p.houseMM->Base(true) : nullptr;
  if (!grid_ || !base || !p.resMM) return;
  grid_->Init_main({base->Pos2().x, base->Pos2().y, 0});
  // The spots by distance from the base (a stable order), the nearest Wood and Stone first.
  std::vector<ResMir*> spots = p.resMM->Spots();
  Vec2 home = base->Pos2();
  std::stable_sort(spots.begin(), spots.end(),
                   [&](ResMir* a, ResMir* b) { return Dist2(a->posMir2, home) < Dist2(b->posMir2, home); });
  std::stable_partition(spots.begin(), spots.end(), [](ResMir* s) {
    return s->typeRes == TypeRes::Wood || s->typeRes == TypeRes::Stone;
  });
  for (ResMir* s : spots) {
    Plan plan;
    plan.spot = s;
    int code = grid_->GetCode_fromPos({s->posMir2.x, s->posMir2.y, 0});
    // A spot without a flooded node has no way there, and no plan; a far one gets the last 50 steps.
    if (code == 0 || !grid_->IsFlooded(code)) continue;
    grid_->Trace(code, kTrace, plan.way);
    if (plan.way.empty()) continue;
    plans_.push_back(plan);
  }
}

void MirrorRules::Step() {
  if (!started_) Start();
  MatchPlayer& p = player_;
  double now = p.time().time;
  if (now >= nextTower_) {
    nextTower_ = now + 3;
    if (TowerAnswer()) return;
  }
  if (now < nextBuild_) return;
  for (Plan& plan : plans_) {
    if (plan.done) continue;
    if (StepPlan(plan)) {
      nextBuild_ = now + p.rand().Float(2, 4);
      return;
    }
    if (!plan.done) return;  // waits for its price: the plans go one at a time, as the opponent's
  }
}

bool MirrorRules::StepPlan(Plan& plan) {
  MatchPlayer& p = player_;
  ZonaMM& zona = *p.zonaMM;
  ResMir& spot = *plan.spot;
  spot.Set_countSborSklad();
  if (zona.IS_RadiusInSide_my(spot.posMir2, kAlert)) {
    if (spot.IsFull()) {
      plan.done = true;
      return false;
    }
    std::vector<Vec2> near;
    for (Vec2 q : MatchPlayer::Ring(spot.posMir2, 1.5f, 3.5f))
      if (zona.IS_pointInZona_my(q)) near.push_back(q);
    if (!p.CanPay(TypeHouse::Sklad)) return false;
    if (p.TryPlace(TypeHouse::Sklad, near)) return true;
    plan.done = true;  // no room by the spot
    return false;
  }
  // The frontier: the first point of the way (from the spot) inside the territory.
  int frontier = -1;
  for (size_t i = 0; i < plan.way.size(); ++i)
    if (zona.IS_pointInZona_my(plan.way[i])) {
      frontier = static_cast<int>(i);
      break;
    }
  if (frontier < 0) {
    plan.done = true;  // nothing of the way is held: the plan ends, as the opponent's does
    return false;
  }
  Vec2 at = plan.way[frontier];
  GameSubject* near = nullptr;
  if (p.subjects && p.subjects->FindCloseUnit_Battle(near, at, false, TypeSubject::Unit | TypeSubject::House,
                                                      kAlert * kAlert)) {
    if (p.rand().Bool(50)) {
      if (!p.CanPay(TypeHouse::Tower)) return false;
      return p.TryPlace(TypeHouse::Tower, MatchPlayer::Ring(at, 0, 1.5f));
    }
    Vec2 back = plan.way[std::min<size_t>(plan.way.size() - 1, frontier + kBack)];
    if (!p.CanPay(TypeHouse::Barrack)) return false;
    return p.TryPlace(TypeHouse::Barrack, MatchPlayer::Ring(back, 0, 1.5f));
  }
  if (!p.CanPay(TypeHouse::Beacon)) return false;
  std::vector<Vec2> tries;
  for (size_t i = frontier; i < plan.way.size() && i < static_cast<size_t>(frontier) + 4; ++i)
    for (Vec2 q : MatchPlayer::Ring(plan.way[i], 0, 1)) tries.push_back(q);
  if (p.TryPlace(TypeHouse::Beacon, tries)) return true;
  plan.done = true;
  return false;
}

bool MirrorRules::TowerAnswer() {
  MatchPlayer& p = player_;
  House* base = p.houseMM ? p.houseMM->Base(true) : nullptr;
  if (!base || !p.subjects || !p.zonaMM) return false;
  if (p.dataMainManager->Get<float>(DataMainPeremen::countGameRes_Stone_float) < kTowerStone) return false;
  GameSubject* unit = nullptr;
  if (!p.subjects->FindCloseUnit_Battle(unit, base->Pos2(), false, TypeSubject::Unit, 1e9f)) return false;
  Vec2 pos = unit->object().transform().Position().xy();
  if (!p.zonaMM->IS_RadiusInSide_my(pos, 3)) return false;
  Vec2 dir = base->Pos2() - pos;
  float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  if (len > 0) dir = {dir.x / len, dir.y / len};
  float d = p.rand().Float(1, 2);
  return p.TryPlace(TypeHouse::Tower, MatchPlayer::Ring({pos.x + dir.x * d, pos.y + dir.y * d}, 0, 1.5f));
}

}  // namespace zonehold
