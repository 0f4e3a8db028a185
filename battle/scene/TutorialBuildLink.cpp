/*
 * Forwards the build tutorial's questions and its finish signal to the TutorialMM on the same
 * object, looked up anew on each call. Without that component the answers are false,
 * TypeCard::not_ and a default vector, and the finish signal does nothing.
 */
#include "battle/scene/TutorialBuildLink.h"

#include "battle/match/TutorialMM.h"
#include "engine/core/Object.h"

namespace zonehold {

TutorialMM* TutorialBuildLink::Tutorial() const { return object().GetComponent<TutorialMM>(); }
bool TutorialBuildLink::TUTORIAL_isProcessBuyStore() const {
  return Tutorial() && Tutorial()->TUTORIAL_isProcessBuyStore;
}
TypeCard TutorialBuildLink::TUTORIAL_canBuyTypeCard() const {
  return Tutorial() ? Tutorial()->TUTORIAL_canBuyTypeCard : TypeCard::not_;
}
engine::Vec2 TutorialBuildLink::TUTORIAL_Vector2_target() const {
  return Tutorial() ? Tutorial()->TUTORIAL_Vector2_target : engine::Vec2{};
}
void TutorialBuildLink::SET_TUTORIAL_isProcessBuyStore__FINISH() {
  if (TutorialMM* t = Tutorial()) t->SET_TUTORIAL_isProcessBuyStore__FINISH();
}

}  // namespace zonehold
