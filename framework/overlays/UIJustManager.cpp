/*
 * Forwards show, hide and update calls to the banner registered for the kind, and holds one scene
 * state on the stack for all banners together. OnCreate fills the map the other calls look in, so
 * it has to run first. A show pushes the state if it is not up yet; a hide schedules CheckState,
 * which pops it once no banner is showing. The flag isOnSceneState links the two ends.
 */
#include "framework/overlays/UIJustManager.h"

#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

namespace {
std::string KindName(TypeUIJust kind) { return std::to_string(static_cast<int>(kind)); }
}  // namespace

void UIJustManager::Inject(engine::Container& c) {
  sceneStateManager = &c.Resolve<ISceneStateManager>();
  tweens = &c.Resolve<engine::TweenManager>();
}

void UIJustManager::OnCreate() {
  sceneStateJust = object().FindInChildren<SceneState>();
  std::vector<IJustElem*> banners = object().FindAllInChildren<IJustElem>(true);
  // The map is complete before the first Init runs, so a duplicate kind throws with no banner
  // initialised.
  for (IJustElem* b : banners)
    if (!Dictionary_Type_IJust.try_emplace(b->typeUIJust(), b).second)
      throw std::invalid_argument("UIJustManager: a second banner of kind " + KindName(b->typeUIJust()));
  for (IJustElem* b : banners) b->Init();
}

IJustElem& UIJustManager::Get(TypeUIJust typeUIJust) const {
  auto it = Dictionary_Type_IJust.find(typeUIJust);
  if (it == Dictionary_Type_IJust.end()) throw std::out_of_range("UIJustManager: no banner of kind " + KindName(typeUIJust));
  return *it->second;
}

void UIJustManager::ShowUIJust(TypeUIJust typeUIJust) {
  IJustElem& banner = Get(typeUIJust);
  // A second banner shown while one is up pushes nothing. With no scene state found, the flag
  // stays false and the banner still shows.
  if (!isOnSceneState) {
    if (SceneState* s = sceneStateJust.Get()) {
      isOnSceneState = true;
      sceneStateManager->Push(*s);
    }
  }
  banner.DoShow();
}

void UIJustManager::HideUIJust(TypeUIJust typeUIJust) {
  Get(typeUIJust).DoHide();
  // Banners shown during the delay keep the state up. Two quick hides schedule two checks; after
  // the first pops, the second finds the flag false and returns.
  tweens->DelayedCall(*this, kStateCheckDelay, [this] { CheckState(); });
}

void UIJustManager::CheckState() {
  for (auto& [kind, b] : Dictionary_Type_IJust)
    if (b->IsShow()) return;
  if (!isOnSceneState) return;
  isOnSceneState = false;
  if (SceneState* s = sceneStateJust.Get()) sceneStateManager->Pop(*s);
}

void UIJustManager::UpdateParam(TypeUIJust k, float float1, int indexParam) { Get(k).UpdateParam(float1, indexParam); }
void UIJustManager::UpdateParam(TypeUIJust k, int32_t int1, int indexParam) { Get(k).UpdateParam(int1, indexParam); }
void UIJustManager::UpdateParam(TypeUIJust k, const std::string& string1, int indexParam) { Get(k).UpdateParam(string1, indexParam); }
void UIJustManager::UpdateParam(TypeUIJust k, engine::Color color1, int indexParam) { Get(k).UpdateParam(color1, indexParam); }
void UIJustManager::UpdateParam(TypeUIJust k, const engine::Sprite& sprite1, int indexParam) {
  Get(k).UpdateParam(sprite1, indexParam);
}

}  // namespace zonehold
