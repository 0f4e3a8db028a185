#pragma once
#include <cmath>

#include "framework/core/AbstractService.h"
#include "kits/cutting/ISplitTarget.h"

namespace zonehold {

/// Put on an object to be cut (with a mesh renderer and a mesh collider): the materials its cut
/// faces take, one for cuts near its local origin when asked.
class SplitTarget : public AbstractService<ISplitTarget>, public ISplitTarget {
 public:
  engine::Material MaterialSplit;
  bool isCenter_otherMat = false;
  float Center_width = 0.1f;
  engine::Material Center_otherMat;

  engine::MeshRenderer* Get_MeshFilter() override { return object().GetComponent<engine::MeshRenderer>(); }
  engine::MeshRenderer* Get_Renderer() override { return object().GetComponent<engine::MeshRenderer>(); }
  engine::Material Get_MaterialSplit(float valueSplit) const override {
    return isCenter_otherMat && std::fabs(valueSplit) < Center_width ? Center_otherMat : MaterialSplit;
  }
  engine::Object& Get_GameObject() override { return object(); }
};

}  // namespace zonehold
