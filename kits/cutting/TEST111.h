#pragma once
#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/input/Input.h"
#include "kits/cutting/ISplitManager.h"

namespace zonehold {

/// A debug trigger: N cuts its own object in two at local height 0, M at 0.2 (both in one frame:
/// N first). The object carries a cut target.
class TEST111 : public engine::Component {
 public:
  TEST111() { WantCallbacks(kUpdate); }
  void Inject(engine::Container& container) override;
  void Update() override;

 private:
  ISplitManager* splitManager = nullptr;
  engine::Input* input_ = nullptr;
};

}  // namespace zonehold
