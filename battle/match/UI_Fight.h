#pragma once
// The arena's fight button: a click asks the phases for the wait for the opponent (only the arena
// phase accepts it).
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class IHodManager;

class UI_Fight : public AbstractBehaviour {
 public:
  void Inject(engine::Container& container) override;
  void Click1();

 protected:
  /// Listens to the button on its own object.
  void OnCreate() override;

 private:
  IHodManager* hodManager = nullptr;
};

}  // namespace zonehold
