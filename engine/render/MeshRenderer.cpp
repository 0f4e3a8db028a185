#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  valid_ = false;
  if (!mesh_) return;
  std::string problem = mesh_->Problem();
  valid_ = problem.empty();
  if (!valid_) Log::Warning("render: mesh of {} is not drawn: {}", Path(), problem);
}

void MeshRenderer::Draw(const CameraView& view, IDrawTarget& target) {
  if (!valid_ || mesh_->triangles.empty()) return;
  const Mesh& m = *mesh_;
  Project(view, transform().LocalToWorld(), m.vertices.data(), m.vertices.size(), material.color);
  bool colors = !m.colors.empty(), uvs = !m.uv.empty();
  if (colors || uvs)
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      Vertex2D& v = view.vertices[i];
      if (colors) v.color = Tint(m.colors[i], material.color);
      if (uvs) v.uv = {m.uv[i].x, 1 - m.uv[i].y};  // the draw target's UV origin is the top-left
    }
  Submit(view, target, m.triangles.data(), static_cast<int>(m.triangles.size()), material.texture);
}

}  // namespace engine
