#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace zonehold {

/// Activates the listed objects when its own object is created.
class ShowOnAwake : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> GOB_Show;

  void OnCreate() override {
    for (auto& h : GOB_Show)
      if (auto* o = h.Get()) o->SetActive(true);
  }
};

}  // namespace zonehold
