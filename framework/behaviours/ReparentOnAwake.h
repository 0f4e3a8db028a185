#pragma once
#include "engine/core/Object.h"

namespace zonehold {

/// Moves its own object under `NewParent` when created; with `KeepTransform` the world pose
/// stays, otherwise the local one.
class ReparentOnAwake : public engine::Component {
 public:
  engine::Handle<engine::Object> NewParent;
  bool KeepTransform = false;

  void OnCreate() override {
    engine::Object* parent = NewParent.Get();
    transform().SetParent(parent ? &parent->transform() : nullptr, KeepTransform);
  }
};

}  // namespace zonehold
