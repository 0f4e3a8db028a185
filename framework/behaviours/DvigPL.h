#pragma once
// Moves its object sideways with the player's horizontal strokes: 3 local units per screen width.
#include "engine/core/Container.h"
#include "engine/core/Transform.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/input/ITouchManager.h"

namespace zonehold {

class DvigPL : public AbstractBehaviour, public IOnTouchCurrentHorizontal {
 public:
  void Inject(engine::Container& c) override { touchManager = &c.Resolve<ITouchManager>(); }
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnTouchCurrentHorizontal>(touchManager->OnTouchCurrentHorizontal());
  }
  void Do(float CoefficientMove_width, float) override {
    engine::Vec3 p = transform().LocalPosition();
    p.x += 3 * CoefficientMove_width;
    transform().SetLocalPosition(p);
  }

 private:
  ITouchManager* touchManager = nullptr;
};

}  // namespace zonehold
