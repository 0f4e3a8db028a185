/*
 * Connects a button on this object or below to DoCloseWind of the window found at start, and
 * disconnects it on destruction.
 */
#include "framework/windows/ButtonWindClose.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Controls.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

void ButtonWindClose::OnStart() {
  abstractWind = object().GetComponentInParent<AbstractWind>();
  engine::Button* b = object().FindInChildren<engine::Button>(true);
  if (!abstractWind.Get() || !b) {
    engine::Log::Error("{}: a close button needs a window above it and a button below it", Path());
    return;
  }
  button = b;
  listener = b->onClick.AddListener([this] {
    if (AbstractWind* w = abstractWind.Get()) w->DoCloseWind();
  });
}

void ButtonWindClose::OnDestroy() {
  // The listener captures this, so it must not outlive the component; the handle is empty if
  // OnStart gave up.
  if (engine::Button* b = button.Get()) b->onClick.RemoveListener(listener);
}

}  // namespace zonehold
