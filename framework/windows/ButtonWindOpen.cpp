/*
 * Connects the first button found to the window service, asking it to open typeWind on a click,
 * and disconnects on destruction.
 */
#include "framework/windows/ButtonWindOpen.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Controls.h"
#include "framework/windows/IWindManager.h"

namespace zonehold {

void ButtonWindOpen::Inject(engine::Container& c) { windManager = &c.Resolve<IWindManager>(); }

void ButtonWindOpen::OnStart() {
  engine::Button* b = object().FindInChildren<engine::Button>(true);
  if (!b) {
    engine::Log::Error("{}: no button to open window kind {} with", Path(), static_cast<int>(typeWind));
    return;
  }
  button = b;
  // The kind is read at click time, so a later change of typeWind takes effect without listening
  // again.
  listener = b->onClick.AddListener([this] { windManager->OpenWind(typeWind); });
}

void ButtonWindOpen::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.RemoveListener(listener);
}

}  // namespace zonehold
