#pragma once
// Shows and hides a scene state's canvas when the state is activated and deactivated.
#include "engine/ui/Canvas.h"

namespace zonehold {

class ICanvasAnimator {
 public:
  virtual ~ICanvasAnimator() = default;
  virtual void AnimateAppear(engine::Canvas& canvas, engine::UiGroup& canvasGroup) = 0;
  virtual void AnimateDisappear(engine::Canvas& canvas, engine::UiGroup& canvasGroup) = 0;
};

}  // namespace zonehold
