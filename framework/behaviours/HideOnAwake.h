#pragma once
// Deactivates the listed objects when its own object is created.
#include <vector>

#include "engine/core/Object.h"

namespace zonehold {

class HideOnAwake : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> GOB_Show;

  void OnCreate() override {
    for (auto& h : GOB_Show)
      if (auto* o = h.Get()) o->SetActive(false);
  }
};

}  // namespace zonehold
