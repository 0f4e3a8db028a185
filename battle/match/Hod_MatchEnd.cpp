/*
 * Closes a match in the same way for a win and a loss, steered by the Sequence that the derived
 * class gives its constructor. Enter reports and records the result first and only then starts
 * PlaySequence, which shows it to the player.
 */
#include "battle/match/Hod_MatchEnd.h"

#include <exception>

#include "battle/rules/ConfigManager.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/RunControl.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/tasks/TaskManager.h"
#include "framework/overlays/IUIJustManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/IWindManager.h"

namespace zonehold {

using K = DataMainPeremen;

void Hod_MatchEnd::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  dataMainManager = &container.Resolve<IDataMainManager>();
  uiJustManager = &container.Resolve<IUIJustManager>();
  windManager = &container.Resolve<IWindManager>();
  configManager = &container.Resolve<ConfigManager>();
  publisher = &container.Resolve<engine::PublisherSdk>();
}

void Hod_MatchEnd::Enter() {
  if (runControl) runControl->EndPhaseEntered(sequence_.isWin ? engine::MatchResult::Win : engine::MatchResult::Loss);
  // True for a loss as well, since the match was completed either way.
  publisher->GameFinished(true, kScore, dataMainManager->Get<int32_t>(K::nLevel));
  // Without this guard an exception from EndMatch would leave Enter before PlaySequence starts,
  // and the player would see no result.
  try {
    configManager->EndMatch(sequence_.isWin);
  } catch (const std::exception& e) {
    engine::Log::Error("{}: recording the match's end failed ({}); the result sequence plays", Path(), e.what());
  }
  tasks->Forget(*this, PlaySequence());
}

engine::Task<> Hod_MatchEnd::PlaySequence() {
  // The waits add up: {2, 2, 4} shows the banner at 2 s, the window at 4 s and the last banner at
  // 8 s.
  co_await engine::Delay(sequence_.waits[0]);
  uiJustManager->ShowUIJust(sequence_.first);
  co_await engine::Delay(sequence_.waits[1]);
  windManager->OpenWind(sequence_.window);
  co_await engine::Delay(sequence_.waits[2]);
  uiJustManager->ShowUIJust(sequence_.last);
}

}  // namespace zonehold
