#pragma once
// Shows and hides a scene state's canvas when the state is activated and deactivated.
#include "framework/CanvasParts.h"

namespace zonehold {

class ICanvasAnimator {
 public:
  virtual ~ICanvasAnimator() = default;
  virtual void AnimateAppear(ICanvas& canvas, ICanvasGroup& canvasGroup) = 0;
  virtual void AnimateDisappear(ICanvas& canvas, ICanvasGroup& canvasGroup) = 0;
};

}  // namespace zonehold
