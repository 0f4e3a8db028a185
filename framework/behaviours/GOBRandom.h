#pragma once
// At start, hides every object of its list and shows one of them at random, with the chance
// `procentShow_0_1`; with `isAllChild` the list is its object's direct children.
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/util/Rand.h"

namespace zonehold {

class GOBRandom : public AbstractBehaviour {
 public:
  bool isAllChild = false;
  std::vector<engine::Handle<engine::Object>> GOBs;
  float procentShow_0_1 = 1;

  void OnStart() override {
    if (isAllChild) {
      GOBs.clear();
      for (engine::Transform* ch : transform().Children()) GOBs.emplace_back(&ch->object());
    }
    if (GOBs.empty()) return;
    for (auto& h : GOBs)
      if (auto* o = h.Get()) o->SetActive(false);
    if (looks().Float(1) <= procentShow_0_1) {
      auto* o = GOBs[static_cast<size_t>(looks().Int(static_cast<int>(GOBs.size())))].Get();
      if (o) o->SetActive(true);
    }
  }
};

}  // namespace zonehold
