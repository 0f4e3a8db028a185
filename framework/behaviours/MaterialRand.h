#pragma once
// At start, gives the first mesh renderer in its hierarchy a random material of `otherMaterials` in
// its material slot `nMaterial` (the renderer's own copy of its list); a slot the renderer does not
// have changes nothing (logged).
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/util/Rand.h"

namespace zonehold {

class MaterialRand : public AbstractBehaviour {
 public:
  int nMaterial = 0;
  std::vector<engine::Material> otherMaterials;

  void OnStart() override {
    if (otherMaterials.empty()) return;
    auto* r = object().FindInChildren<engine::MeshRenderer>(true);
    if (!r) return;
    std::vector<engine::Material>& slots = r->Materials();
    if (nMaterial < 0 || static_cast<size_t>(nMaterial) >= slots.size()) {
      engine::Log::Warning("MaterialRand on {}: the renderer has {} material slots, not slot {}", object().Path(),
                           slots.size(), nMaterial);
      return;
    }
    slots[static_cast<size_t>(nMaterial)] =
        otherMaterials[static_cast<size_t>(looks().Int(static_cast<int>(otherMaterials.size())))];
  }
};

}  // namespace zonehold
