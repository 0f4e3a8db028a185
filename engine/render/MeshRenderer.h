#pragma once
// Draws a mesh with a material at its object's transform.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  /// The mesh, which several renderers may share; a mesh whose arrays do not fit is not drawn (logged once).
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  void SetMesh(Mesh mesh) { SetMesh(std::make_shared<const Mesh>(std::move(mesh))); }
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

  Material material;

  void Draw(const CameraView& view, IDrawTarget& target) override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  bool valid_ = false;
};

}  // namespace engine
