#pragma once
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace zonehold {

/// An object that may be cut: its mesh, its renderer and the material of a cut face.
class ISplitTarget {
 public:
  virtual ~ISplitTarget() = default;
  /// The renderer that holds the object's mesh (null when it has none).
  virtual engine::MeshRenderer* Get_MeshFilter() = 0;
  virtual engine::MeshRenderer* Get_Renderer() = 0;
  /// The material of a face cut at `valueSplit`.
  virtual engine::Material Get_MaterialSplit(float valueSplit) const = 0;
  virtual engine::Object& Get_GameObject() = 0;
};

}  // namespace zonehold
