#pragma once
// A button that closes the window it belongs to (on its object or the nearest ancestor).
#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/core/TrackedRef.h"

namespace engine {
class Button;
}

namespace zonehold {

class AbstractWind;

class ButtonWindClose : public AbstractBehaviour {
 public:
  AbstractWind* Window() const { return abstractWind.Get(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  TrackedRef<AbstractWind> abstractWind;
  engine::Handle<engine::Button> button;
  int listener = -1;
};

}  // namespace zonehold
