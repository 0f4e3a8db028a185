#pragma once
// What the drag-to-build mode asks of the build tutorial in the tutorial match: whether a purchase
// step is on, which card it asks for, where the house goes, and the word that the step is done.
// The build tutorial implements it on the scene's "TutorialMM" object.
#include "battle/records/TypeCard.h"
#include "engine/core/Math.h"

namespace zonehold {

class ITutorialBuild {
 public:
  virtual ~ITutorialBuild() = default;
  /// A purchase step is waiting for the player's drag.
  virtual bool TUTORIAL_isProcessBuyStore() const = 0;
  /// The one card the step lets the player drag.
  virtual TypeCard TUTORIAL_canBuyTypeCard() const = 0;
  /// Where the step's house is placed, wherever the finger is released.
  virtual engine::Vec2 TUTORIAL_Vector2_target() const = 0;
  /// The step's house was placed and paid.
  virtual void SET_TUTORIAL_isProcessBuyStore__FINISH() = 0;
};

}  // namespace zonehold
