#pragma once
// At start, gives the first mesh renderer in its hierarchy a random material of `otherMaterials`.
// Our renderers carry one material, slot 0; another slot number changes nothing (logged).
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
    if (nMaterial != 0) {
      engine::Log::Warning("MaterialRand on {}: renderers have one material slot, not slot {}", object().Path(),
                           nMaterial);
      return;
    }
    r->material = otherMaterials[static_cast<size_t>(looks().Int(static_cast<int>(otherMaterials.size())))];
  }
};

}  // namespace zonehold
