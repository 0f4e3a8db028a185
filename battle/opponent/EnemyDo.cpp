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
  if (!enemy2MM->tasks) {
    End("no task manager");
    return;
  }
  routine_ = enemy2MM->tasks->Start(*enemy2MM, GoTo_RES());
}

void EnemyDo::End(std::string reason) {
  endReason_ = std::move(reason);
  engine::Vec2 at = resMirTARGET ? resMirTARGET->posMir2 : engine::Vec2{};
  engine::Log::Warning("EnemyDo: the plan for the spot at ({}, {}) ends: {}", at.x, at.y, endReason_);
}

float EnemyDo::GetSecondDelay() const { return enemy2MM->rand().Float(1.5f, 5); }

bool EnemyDo::Set_pathPos(engine::Vec2 toPos2) {
  pathPos.clear();
  const PathEnemy* grid = enemy2MM->pathEnemy;
  if (!grid) return false;
  int code = grid->GetCode_fromPos({toPos2.x, toPos2.y, 0});
  // Code 0 is also node (0, 0), a corner of the map; as a lookup result it means no free node.
  if (code == 0 || !grid->IsFlooded(code)) return false;
  grid->Trace(code, kMaxPath, pathPos);
  pathPos.pop_back();  // the base's own node when the walk reached it
  return true;
}

bool EnemyDo::GetPos_OnPath_forBuild(engine::Vec2& pos) const {
  const ZonaMM* zona = enemy2MM->zonaMM;
  if (!zona) return false;
  for (engine::Vec2 p : pathPos)
    if (zona->IS_pointInZona_enemy(p)) {
      pos = p;
      return true;
    }
  return false;
}

engine::Task<> EnemyDo::GoTo_RES() {
  engine::CancellationToken token = cts.Token();
  ResMir& spot = *resMirTARGET;
  co_await engine::Delay(enemy2MM->rand().Float(1, 2));  // no source cancels this wait
  try {
    if (!Set_pathPos(spot.posMir2)) {
      End("its target has no traced grid path");
      co_return;
    }
    ZonaMM* zona = enemy2MM->zonaMM;
    if (!zona) {
      End("no territory service");
      co_return;
    }
    engine::Vec2 baseMy = enemy2MM->houseMM ? enemy2MM->houseMM->posBase_my.xy() : engine::Vec2{};
    engine::Vec2 baseEnemy = enemy2MM->houseMM ? enemy2MM->houseMM->posBase_enemy.xy() : engine::Vec2{};
    for (;;) {
      co_await engine::Delay(GetSecondDelay(), token);
      if (zona->IS_pointInZona_enemy(spot.posMir2)) {
        spot.Set_countSborSklad();  // a warehouse may have gone since the last count
        if (!spot.IsFull()) {
          co_await BuildSklad(spot);
          continue;
        }
        if (zona->IS_RadiusInSide_my(spot.posMir2, 10)) {
          engine::Vec2 d = Unit(spot.posMir2, baseMy);
          if (!co_await BuildHouse(TypeCard::Tower, spot.posMir2 + d)) co_return;
          co_await engine::Delay(enemy2MM->rand().Float(10, 15), token);
          if (!co_await BuildHouse(TypeCard::Tower, {spot.posMir2.x + 2 * d.x, spot.posMir2.y + 2 * d.y})) co_return;
        }
        co_return;
      }
      engine::Vec2 c;
      if (!GetPos_OnPath_forBuild(c)) {
        End("no point of its path lies in the opponent's territory");
        co_return;
      }
      if (zona->IS_RadiusInSide_my(c, 3)) {
        bool built = false;
        if (enemy2MM->rand().Bool(50)) built = co_await BuildHouse(TypeCard::Tower, c);
        else built = co_await BuildHouse(TypeCard::Barrack, c + Unit(c, baseEnemy) * 5.0f);
        if (!built) co_return;
        co_await engine::Delay(enemy2MM->rand().Float(10, 15), token);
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
  co_await enemy2MM->WaitPace(centrForBuild, 3, token);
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
  co_await enemy2MM->WaitPace(resMirFind.posMir2, 5, token);
  enemy2MM->Set_next_dateTimeNextBuild();
  House* house = enemy2MM->MakeHouse(*row);
  if (!house) co_return;
  const ResMM* spots = enemy2MM->resMM;
  engine::Vec2 baseMy = enemy2MM->houseMM ? enemy2MM->houseMM->posBase_my.xy() : engine::Vec2{};
  Rand rand = enemy2MM->rand();
  for (float b = 2.5f; b < 10; b += 0.3f) {
    listPosBuf.clear();
    for (int k = 0; k < 30; ++k) {
      float far = rand.Float(0, b);
      float angle = rand.Float(0, 360);
      engine::Vec2 c = resMirFind.posMir2 + Matt::Get_posOnCirkl(far, angle);
      ResMir* found = nullptr;
      if (house->IS_canBuildHere(c) && spots && spots->Get_ResMir_fromPoint(c, found)) listPosBuf.push_back({c, found});
    }
    if (listPosBuf.empty()) continue;
    size_t best = 0;
    float bestD2 = -1;
    for (size_t k = 0; k < listPosBuf.size(); ++k) {
      engine::Vec2 d = listPosBuf[k].first - baseMy;
      float d2 = d.x * d.x + d.y * d.y;
      if (d2 > bestD2) {
        best = k;
        bestD2 = d2;
      }
    }
    engine::Vec2 at = listPosBuf[best].first;
    house->transform().SetPosition({at.x, at.y, 0});
    house->SET_HodSub_House_Work();
    house->sborResMir = listPosBuf[best].second;
    enemy2MM->resMM->Set_countSborSklad();
    enemy2MM->Placed(*house, true);
    co_return;
  }
  house->Dispose();  // the price stays paid
  ++enemy2MM->disposed;
}

}  // namespace zonehold
