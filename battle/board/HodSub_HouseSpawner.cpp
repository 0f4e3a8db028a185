/*
 * Fills a house with units through two nested coroutines. Enter and play both go through Start,
 * which checks that the house can spawn before handing Process11 to the task manager; Process11
 * then awaits NewUnit for each unit. The derived kind supplies the template, the position and the
 * unit's first orders. Both coroutines take their token from cts, so one Cancel ends the whole
 * chain.
 */
#include "battle/board/HodSub_HouseSpawner.h"

#include "battle/board/House.h"
#include "battle/map/CameraMM.h"
#include "battle/units/Unit.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HodSub_HouseSpawner::Inject(engine::Container& container) {
  tasks = &container.Resolve<engine::TaskManager>();
  tweens = &container.Resolve<engine::TweenManager>();
  cameraMM.Resolve(container);
}

void HodSub_HouseSpawner::Init(GameSubject& gameSubject1) {
  HodSub_HouseWork::Init(gameSubject1);
  list_Unit.reserve(kMaxUnits);
  if (myCanvas && cameraMM) cameraMM->GiveCamera(*myCanvas);
  Ring(0);
}

void HodSub_HouseSpawner::Enter() {
  HodSub_HouseWork::Enter();
  Start();
}

void HodSub_HouseSpawner::Exit() { cts.Cancel(); }

// After OnDestroy a late pause returns here, before it can touch the ring.
void HodSub_HouseSpawner::Process_Pause() {
  if (isOnDestroy) return;
  cts.Cancel();
  Ring(0);
}

void HodSub_HouseSpawner::OnDestroy() {
  cts.Cancel();
  isOnDestroy = true;
  HodSub_HouseWork::OnDestroy();
}

// The running tween is killed first, or it would overwrite the fill set here.
void HodSub_HouseSpawner::Ring(float fill) {
  if (!imgKrug) return;
  tweens->Kill(imgKrug);
  imgKrug->SetFillAmount(fill);
}

bool HodSub_HouseSpawner::CanSpawn() {
  const char* why = nullptr;
  if (!house || !house->HasStats()) why = "it has no stat row";
  else if (!runtime().HasTemplate(UnitTemplate())) why = "its unit template is missing";
  if (!why) return true;
  if (!reported) engine::Log::Error("{}: spawns nothing: {} (\"{}\")", Path(), why, UnitTemplate());
  reported = true;
  return false;
}

void HodSub_HouseSpawner::Start() {
  if (!CanSpawn()) return;
  tasks->Forget(*this, Process11());
}

engine::Task<> HodSub_HouseSpawner::Process11() {
  // Renewed before any token is taken, since NewUnit reads its own from the same source.
  cts.Renew();
  engine::CancellationToken token = cts.Token();
  for (;;) {
    co_await engine::Frames(5, token);
    if (static_cast<int>(list_Unit.size()) < kMaxUnits) {
      co_await NewUnit();
    } else {
      co_await engine::Delay(1, token);
      // Walks from the back so an erase never shifts an entry still to be visited; with five
      // listed, i runs 4 to 0. Dead units hold their places until this pass.
      for (size_t i = list_Unit.size(); i-- > 0;)
        if (Unit* u = list_Unit[i].Get(); !u || !u->isAlive) list_Unit.erase(list_Unit.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

engine::Task<> HodSub_HouseSpawner::NewUnit() {
  engine::CancellationToken token = cts.Token();
  co_await engine::NextFrame(token);
  if (imgKrug) {
    engine::Image* ring = imgKrug;
    imgKrug->SetFillAmount(0);
    tweens->To(*this, [ring] { return ring->FillAmount(); }, [ring](float f) { ring->SetFillAmount(f); }, 1.0f,
               ringSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(imgKrug);
  }
  // This delay times the spawn, not the tween, so a house without a ring keeps the same pace.
  co_await engine::Delay(ringSeconds, token);
  Ring(0);
  engine::Vec3 at;
  // On false nothing is listed, and Process11 tries again after its next five frames.
  if (SpawnAt(at)) {
    engine::Object& o = runtime().Instantiate(UnitTemplate(), nullptr, &object().scene());
    o.transform().SetPosition(at);
    o.transform().SetRotation({});
    auto* subject = o.GetComponent<GameSubject>();
    auto* unit = o.GetComponent<Unit>();
    if (!subject || !unit) {
      engine::Log::Error("{}: template \"{}\" is not a unit", Path(), UnitTemplate());
      o.Destroy();
    } else {
      // The side is set and the unit listed before StartUnit gives it work.
      subject->Init(gameSubject->isMy);
      list_Unit.push_back(unit);
      ++spawned;
      StartUnit(o);
    }
  }
  co_await engine::NextFrame(token);
}

}  // namespace zonehold
