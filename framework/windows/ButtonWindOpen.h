#pragma once
// A button that opens the window of its kind through the window service.
#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/windows/TypeWind.h"

namespace engine {
class Button;
}

namespace zonehold {

class IWindManager;

class ButtonWindOpen : public AbstractBehaviour {
 public:
  /// Editor data.
  TypeWind typeWind = TypeWind::not_;

  void Inject(engine::Container& c) override;

 protected:
  /// Listens to the first button on this object or below.
  void OnStart() override;
  void OnDestroy() override;

 private:
  IWindManager* windManager = nullptr;
  engine::Handle<engine::Button> button;
  int listener = -1;
};

}  // namespace zonehold
