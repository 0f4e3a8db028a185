/*
 * Runs each plan as one coroutine that keeps checking who holds the ground around a resource spot
 * and answers with paid, paced builds. StartProcess_Res stores the target and starts GoTo_RES,
 * which traces the path once and then loops over a delay, a territory check and a call to
 * BuildHouse or BuildSklad. Both builds use the wallet, build pace and house creation of the
 * owning Enemy2MM, so plans running side by side compete for the same resources and the same next
 * build moment.
 */
#include "battle/opponent/EnemyDo.h"

#include <cmath>
#include <exception>

#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/map/ZonaMM.h"
#include "battle/opponent/Enemy2MM.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/records/CardSaver.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "framework/util/Matt.h"
#include "framework/util/Rand.h"

namespace zonehold {

namespace {
// Direction of length 1: from (1, 1) to (4, 5) the difference (3, 4) has length 5 and gives (0.6,
// 0.8). Points that practically coincide give the zero vector, so an offset built from it stays at
// its start instead of dividing by zero.
engine::Vec2 Unit(engine::Vec2 from, engine::Vec2 to) {
  engine::Vec2 d = to - from;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  return len > 1e-5f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{};
}
}  // namespace

void EnemyDo::StartProcess_Res(ResMir& resMirTARGET1) {
  resMirTARGET = &resMirTARGET1;
  cts.Renew();
  endReason_.clear();
  routine_ = enemy2MM->tasks->Start(*enemy2MM, GoTo_RES());
}

// Only records and logs the reason; the coroutine that calls it must still return by itself. A
// target already gone is logged at (0, 0).
void EnemyDo::End(std::string reason) {
  endReason_ = std::move(reason);
  const ResMir* spot = resMirTARGET.Get();
  engine::Vec2 at = spot ? spot->posMir2 : engine::Vec2{};
  engine::Log::Warning("EnemyDo: the plan for the spot at ({}, {}) ends: {}", at.x, at.y, endReason_);
}

float EnemyDo::GetSecondDelay() const {
  const OpponentTuning& t = enemy2MM->tuning;
  return enemy2MM->rand().Float(t.planStepMin, t.planStepMax);
}

bool EnemyDo::Set_pathPos(engine::Vec2 toPos2) {
  pathPos.clear();
  const PathEnemy* grid = enemy2MM->pathEnemy.Get();
  if (!grid) return false;
  int code = grid->GetCode_fromPos({toPos2.x, toPos2.y, 0});
  // Code 0 is also node (0, 0), a corner of the map; as a lookup result it means no free node.
  if (code == 0 || !grid->IsFlooded(code)) return false;
  grid->Trace(code, enemy2MM->tuning.pathLength, pathPos);
  pathPos.pop_back();  // the base's own node when the walk reached it
  return true;
}

// The path starts at the target, so the first hit is the owned point furthest along toward it: if
// points 0 to 2 are outside and 3 onward inside, point 3 is chosen. Leaves `pos` untouched when it
// returns false.
bool EnemyDo::GetPos_OnPath_forBuild(engine::Vec2& pos) const {
  for (engine::Vec2 p : pathPos)
    if (enemy2MM->InOwn(p)) {
      pos = p;
      return true;
    }
  return false;
}

engine::Task<> EnemyDo::GoTo_RES() {
  engine::CancellationToken token = cts.Token();
  Enemy2MM& owner = *enemy2MM;
  const OpponentTuning& t = owner.tuning;
  co_await engine::Delay(owner.rand().Float(t.planStartMin, t.planStartMax));  // no source cancels this wait
  try {
    ResMir* target = resMirTARGET.Get();
    if (!target) {
      End("its target is gone");
      co_return;
    }
    ResMir& spot = *target;
    if (!Set_pathPos(spot.posMir2)) {
      End("its target has no traced grid path");
      co_return;
    }
    engine::Vec2 baseOther = owner.BaseOther();
    engine::Vec2 baseOwn = owner.BaseOwn();
    for (;;) {
      co_await engine::Delay(GetSecondDelay(), token);
      // Territory is tested again on each pass, because it can change during the waits and builds.
      if (owner.InOwn(spot.posMir2)) {
        spot.Set_countSborSklad();  // a warehouse may have gone since the last count
        if (!spot.IsFull()) {
          co_await BuildSklad(spot);
          continue;
        }
        if (owner.InOther(spot.posMir2, t.spotTowerReach)) {
          // Both towers stand on the line toward the other base: for a spot at (10, 0), direction
          // (1, 0) and step 3 they are aimed at (13, 0) and (16, 0).
          engine::Vec2 d = Unit(spot.posMir2, baseOther);
          float step = t.spotTowerStep;
          if (!co_await BuildHouse(TypeCard::Tower, spot.posMir2 + d * step)) co_return;
          co_await engine::Delay(owner.rand().Float(t.answerPauseMin, t.answerPauseMax), token);
          if (!co_await BuildHouse(TypeCard::Tower, {spot.posMir2.x + 2 * step * d.x, spot.posMir2.y + 2 * step * d.y})) co_return;
        }
        co_return;
      }
      engine::Vec2 c;
      if (!GetPos_OnPath_forBuild(c)) {
        End("no point of its path lies in the opponent's territory");
        co_return;
      }
      // While the other side's territory is this close to the chosen point, the pass ends in a
      // tower or barracks and places no beacon.
      if (owner.InOther(c, t.frontierAlert)) {
        bool built = false;
        if (owner.rand().Bool(t.towerChance)) built = co_await BuildHouse(TypeCard::Tower, c);
        else built = co_await BuildHouse(TypeCard::Barrack, c + Unit(c, baseOwn) * t.barracksBack);
        if (!built) co_return;
        co_await engine::Delay(owner.rand().Float(t.answerPauseMin, t.answerPauseMax), token);
        continue;
      }
      if (!co_await BuildHouse(TypeCard::Beacon, c)) co_return;
    }
  } catch (const engine::TaskCanceled&) {
    throw;
  } catch (const std::exception& e) {
    End(e.what());
  }
}

// True means the rows were found and the price paid, not that a house stands: a missing template
// or a failed placement also returns true, and the caller carries on.
engine::Task<bool> EnemyDo::BuildHouse(TypeCard typeCard_THIS, engine::Vec2 centrForBuild) {
  const CardTable* card = nullptr;
  const HouseTable* row = nullptr;
  std::string why;
  if (!enemy2MM->Rows(typeCard_THIS, card, row, why)) {
    End(why);
    co_return false;
  }
  engine::CancellationToken token = cts.Token();
  co_await enemy2MM->Pay(*card, token);
  co_await enemy2MM->WaitPace(centrForBuild, enemy2MM->tuning.houseHoldBack, token);
  // Set straight after the wait and before placing, so the next paced build is held back even if
  // this one finds no place.
  enemy2MM->Set_next_dateTimeNextBuild();
  if (House* house = enemy2MM->MakeHouse(*row)) enemy2MM->PlaceHouse(*house, centrForBuild, true);
  co_return true;
}

engine::Task<> EnemyDo::BuildSklad(ResMir& resMirFind) {
  const CardTable* card = nullptr;
  const HouseTable* row = nullptr;
  std::string why;
  if (!enemy2MM->Rows(TypeCard::Sklad, card, row, why)) {
    End(why);
    co_return;
  }
  engine::CancellationToken token = cts.Token();
  co_await enemy2MM->Pay(*card, token);
  co_await enemy2MM->WaitPace(resMirFind.posMir2, enemy2MM->tuning.skladHoldBack, token);
  enemy2MM->Set_next_dateTimeNextBuild();
  House* house = enemy2MM->MakeHouse(*row);
  if (!house) co_return;
  const ResMM* spots = enemy2MM->resMM;
  engine::Vec2 baseOther = enemy2MM->BaseOther();
  const OpponentTuning& t = enemy2MM->tuning;
  Rand rand = enemy2MM->rand();
  // Each pass widens the search disc, not a ring, since distances are drawn from 0 to `b`. From 2
  // to 5 in steps of 1 the radii are 2, 3 and 4; the upper end is excluded.
  for (float b = t.skladRingFrom; b < t.skladRingTo; b += t.skladRingStep) {
    listPosBuf.clear();
    for (int k = 0; k < t.skladTries; ++k) {
      float far = rand.Float(0, b);
      float angle = rand.Float(0, 360);
      engine::Vec2 c = resMirFind.posMir2 + Matt::Get_posOnCirkl(far, angle);
      ResMir* found = nullptr;
      if (house->IS_canBuildHere(c) && spots->Get_ResMir_fromPoint(c, found)) listPosBuf.push_back({c, found});
    }
    if (listPosBuf.empty()) continue;
    size_t best = 0;
    // Starts below any squared distance, so the first candidate is always taken; after that the
    // one furthest from the other base wins, and ties keep the earlier.
    float bestD2 = -1;
    for (size_t k = 0; k < listPosBuf.size(); ++k) {
      engine::Vec2 d = listPosBuf[k].first - baseOther;
      float d2 = d.x * d.x + d.y * d.y;
      if (d2 > bestD2) {
        best = k;
        bestD2 = d2;
      }
    }
    engine::Vec2 at = listPosBuf[best].first;
    house->transform().SetPosition({at.x, at.y, 0});
    house->SET_HodSub_House_Work();
    // The link goes to the spot found from the chosen point, which need not be `resMirFind`; it is
    // set before the recount that follows.
    house->sborResMir = listPosBuf[best].second.Get();
    enemy2MM->resMM->Set_countSborSklad();
    enemy2MM->Placed(*house, true);
    co_return;
  }
  house->Dispose();  // the price stays paid
  ++enemy2MM->disposed;
}

}  // namespace zonehold
