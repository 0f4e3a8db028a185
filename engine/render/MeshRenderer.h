#pragma once
// Draws a mesh at its object's transform, one material per sub-mesh (sub-meshes past the last
// material are not drawn). Back faces are culled unless the material is two-sided; triangles are
// drawn far to near, together with those of the other mesh renderers of the same sorting layer and
// order, each shaded by its facing against one fixed light (a face turned to the camera's default
// view along +z keeps its full colour).
//
// Sharing: the mesh and the material list may be shared by several renderers. Mesh() and
// Materials() give this renderer copies of its own, made once, the first time they are asked for;
// changes to them touch no other renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer();

  /// The shared mesh; one whose arrays do not fit is not drawn (logged once). Drops an own copy.
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  void SetMesh(Mesh mesh) { SetMesh(std::make_shared<const Mesh>(std::move(mesh))); }
  /// The mesh drawn now (shared or own); may be null.
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  /// This renderer's own mesh: a copy of the shared one, made the first time (an empty mesh when
  /// there is none). Checked again before each draw.
  Mesh& OwnMesh();
  bool HasOwnMesh() const { return own_ != nullptr; }

  /// The shared material list (one per sub-mesh); drops own copies.
  void SetSharedMaterials(std::shared_ptr<const std::vector<Material>> materials);
  const std::vector<Material>& SharedMaterials() const { return *materials_; }
  /// This renderer's own materials: copies of the shared ones, made the first time.
  std::vector<Material>& Materials();
  /// The own material of sub-mesh 0 (made when there is none).
  Material& material();

  void Draw(const CameraView& view, IDrawTarget& target) override;
  bool Batches() const override { return true; }
  Bounds VisibilityBounds() const override;

  /// The light's direction of travel (world): faces turned against it are lit fully.
  static constexpr Vec3 kLightTravel{-0.30f, -0.50f, 0.81f};

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Mesh> own_;
  std::shared_ptr<const std::vector<Material>> materials_;
  std::shared_ptr<std::vector<Material>> ownMaterials_;
  bool valid_ = false;
  std::string reported_;
  // Scratch of one draw.
  std::vector<Vec3> world_;
  TriangleBatch own_batch_;  // when the view has no batch
};

}  // namespace engine
