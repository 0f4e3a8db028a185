#pragma once
// The build tutorial as the drag-to-build mode asks it: on the tutorial's object, beside TutorialMM,
// it hands over the step's card, point and state and takes the word that the step's house stands.
#include "battle/board/ITutorialBuild.h"
#include "engine/core/Component.h"

namespace zonehold {

class TutorialMM;

class TutorialBuildLink : public engine::Component, public ITutorialBuild {
 public:
  bool TUTORIAL_isProcessBuyStore() const override;
  TypeCard TUTORIAL_canBuyTypeCard() const override;
  engine::Vec2 TUTORIAL_Vector2_target() const override;
  void SET_TUTORIAL_isProcessBuyStore__FINISH() override;

 private:
  TutorialMM* Tutorial() const;
};

}  // namespace zonehold
