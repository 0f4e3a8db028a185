#pragma once
// At start, gives the first mesh renderer in its hierarchy a random mesh of `MeshS`.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/util/Rand.h"

namespace zonehold {

class MeshRand : public AbstractBehaviour {
 public:
  std::vector<std::shared_ptr<const engine::Mesh>> MeshS;

  void OnStart() override {
    if (MeshS.empty()) return;
    if (auto* r = object().FindInChildren<engine::MeshRenderer>(true))
      r->SetMesh(MeshS[static_cast<size_t>(looks().Int(static_cast<int>(MeshS.size())))]);
  }
};

}  // namespace zonehold
