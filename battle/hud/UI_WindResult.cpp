/*
 * Gives the result windows their common course: opening hands Process1 to the task manager, with
 * this window as owner, and the derived routine uses Row and Record to decide which lines
 * RevealAll brings in. A null from either lookup means that its lines are left out, not that the
 * window fails.
 */
#include "battle/hud/UI_WindResult.h"

#include <stdexcept>

#include "battle/hud/UI_winRewardOne.h"
#include "battle/records/DataArenaMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void UI_WindResult::Inject(engine::Container& container) {
  AbstractWind::Inject(container);
  dataArenaMM = &container.Resolve<DataArenaMM>();
  dataMainManager = &container.Resolve<IDataMainManager>();
  tasks = &container.Resolve<engine::TaskManager>();
  tweens = &container.Resolve<engine::TweenManager>();
  // The store has loaded when the scene's components are injected: this is the match's arena.
  numberArena = dataMainManager->Get<int32_t>(DataMainPeremen::GAME_numberArena);
}

void UI_WindResult::OnOpenWind() { tasks->Forget(*this, Process1()); }

// Get_ArenaTable reports an unknown arena by std::out_of_range; this turns that into null, so
// callers test a pointer as they do with Record.
const ArenaTable* UI_WindResult::Row() {
  try {
    return &dataArenaMM->Get_ArenaTable(numberArena);
  } catch (const std::out_of_range&) {
  }
  engine::Log::Warning("{}: arena {} has no row; its reward lines stay hidden", Path(), numberArena);
  return nullptr;
}

ArenaSave* UI_WindResult::Record() {
  ArenaSave* s = dataArenaMM->Get_ArenaSave(numberArena);
  if (!s) engine::Log::Warning("{}: arena {} has no record; its experience line stays hidden", Path(), numberArena);
  return s;
}

void UI_WindResult::HideCont(UI_winRewardOne* line) {
  if (line) line->ShowCont(false);
}

void UI_WindResult::Reveal(UI_winRewardOne* line) {
  if (!line) return;
  line->ShowCont(true);
  if (engine::Object* c = line->myCont.Get())
    tweens->Scale(c->transform(), 1.0f, kGrow).From(engine::Vec3{0, 0, 0});
}

// Hidden lines are passed over before the pause, so they leave no gap: with the second of three
// hidden, the others start at 0.3 s and 0.6 s. The list is taken by value so that the coroutine
// keeps its own copy across the waits.
engine::Task<> UI_WindResult::RevealAll(Lines lines) {
  co_await engine::Delay(kFirst);
  bool first = true;
  for (auto [line, shown] : lines) {
    if (!shown) continue;
    if (!first) co_await engine::Delay(kBetween);
    first = false;
    Reveal(line);
  }
}

}  // namespace zonehold
