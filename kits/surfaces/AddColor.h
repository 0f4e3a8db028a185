#pragma once
#include <vector>

#include "engine/render/Mesh.h"
#include "framework/core/AbstractBehaviour.h"
#include "kits/surfaces/IColorManager.h"

namespace zonehold {

/// Registers its object's renderer with the material randomiser when it is created.
class AddColor : public AbstractBehaviour {
 public:
  int nMaterial = 0;
  std::vector<engine::Material> otherMaterials;
  IColorManager* colorManager = nullptr;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
