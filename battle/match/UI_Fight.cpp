/*
 * Turns a click on its own object's button into a request for the Hod_WatingOpponent phase. The
 * phase manager's answer is not looked at, so a refused click has no further effect here.
 */
#include "battle/match/UI_Fight.h"

#include "battle/match/Hod_WatingOpponent.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "framework/flow/IHodManager.h"

namespace zonehold {

void UI_Fight::Inject(engine::Container& container) { hodManager = &container.Resolve<IHodManager>(); }

void UI_Fight::OnCreate() {
  if (auto* button = object().GetComponent<engine::Button>()) button->onClick.AddListener([this] { Click1(); });
  else engine::Log::Error("{}: the fight button has no button on its object", Path());
}

void UI_Fight::Click1() { hodManager->TrySwichHod<Hod_WatingOpponent>(); }

}  // namespace zonehold
