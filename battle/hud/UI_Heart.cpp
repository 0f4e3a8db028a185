/*
 * Rereads the stored count whenever the base calls Show, then rebuilds the row: stop the tweens
 * and hide all hearts, show those left, and start the shrink on the next one.
 */
#include "battle/hud/UI_Heart.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

void UI_Heart::Inject(engine::Container& container) {
  UI_DataMainBound::Inject(container);
  tweens = &container.Resolve<engine::TweenManager>();
}

void UI_Heart::UPDATE_UI() {
  const BoxedValue v = dataMainManager->GetDataMain(dataMainPeremen);
  const int32_t* stored = std::get_if<int32_t>(&v);
  if (!stored) {
    engine::Log::Error("{}: the key shown is not a whole number", Path());
    return;
  }
  const int count = static_cast<int>(GOB_HeartS.size());
  // With 5 hearts a stored 7 counts as 5 and -1 as 0, which keeps the indexes below in range.
  const int n = std::clamp(*stored, 0, count);
  if (n == last_countGameHeart) return;
  last_countGameHeart = n;
  for (auto& h : GOB_HeartS)
    if (engine::Object* o = h.Get()) {
      // A shrink still running would go on scaling a heart that is shown again below.
      tweens->Kill(*o);
      o->SetActive(false);
    }
  for (int i = 0; i < n; ++i)
    if (engine::Object* o = GOB_HeartS[i].Get()) {
      o->transform().SetLocalScale({1, 1, 1});
      o->SetActive(true);
    }
  // With 5 hearts and 3 left, indexes 0 to 2 are whole and 3 shrinks; a full row has no such
  // heart.
  if (n < count)
    if (engine::Object* lost = GOB_HeartS[n].Get()) {
      lost->SetActive(true);
      tweens->Scale(lost->transform(), 0.0f, kShrink).From(engine::Vec3{1, 1, 1}).SetEase(engine::Ease::InBack);
    }
}

}  // namespace zonehold
