#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
const std::shared_ptr<const std::vector<Material>>& DefaultMaterials() {
  static const auto one = std::make_shared<const std::vector<Material>>(1);
  return one;
}

// How much of a face's colour shows: full for a face turned against the light, down to 0.4.
float Shade(Vec3 normal) {
  Vec3 toLight = -MeshRenderer::kLightTravel.Normalized();
  float lit = 0.4f + 0.75f * std::max(0.0f, Vec3::Dot(normal, toLight));
  return std::min(1.0f, lit);
}
}  // namespace

MeshRenderer::MeshRenderer() : materials_(DefaultMaterials()) {}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  own_.reset();
  mesh_ = std::move(mesh);
  valid_ = false;
  if (!mesh_) return;
  std::string problem = mesh_->Problem();
  valid_ = problem.empty();
  if (!valid_) Log::Warning("render: mesh of {} is not drawn: {}", Path(), problem);
}

Mesh& MeshRenderer::OwnMesh() {
  if (!own_) {
    own_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    mesh_ = own_;
  }
  return *own_;
}

void MeshRenderer::SetSharedMaterials(std::shared_ptr<const std::vector<Material>> materials) {
  ownMaterials_.reset();
  materials_ = materials ? std::move(materials) : DefaultMaterials();
}

std::vector<Material>& MeshRenderer::Materials() {
  if (!ownMaterials_) {
    ownMaterials_ = std::make_shared<std::vector<Material>>(*materials_);
    materials_ = ownMaterials_;
  }
  return *ownMaterials_;
}

Material& MeshRenderer::material() {
  std::vector<Material>& m = Materials();
  if (m.empty()) m.emplace_back();
  return m[0];
}

void MeshRenderer::Draw(const CameraView& view, IDrawTarget& target) {
  if (!mesh_ || mesh_->triangles.empty()) return;
  const Mesh& m = *mesh_;
  if (own_) {
    // An own mesh may have been changed since the last draw.
    std::string problem = m.Problem();
    valid_ = problem.empty();
    if (!valid_ && problem != reported_) Log::Warning("render: mesh of {} is not drawn: {}", Path(), problem);
    reported_ = problem;
  }
  if (!valid_) return;
  const std::vector<Material>& mats = *materials_;
  int subs = std::min(m.SubMeshCount(), static_cast<int>(mats.size()));
  if (subs == 0) return;

  Mat4 model = transform().LocalToWorld();
  Project(view, model, m.vertices.data(), m.vertices.size(), Color::White());
  world_.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) world_[i] = model.MultiplyPoint3x4(m.vertices[i]);

  const std::vector<Vertex2D>& sv = view.vertices;
  const std::vector<float>& depth = view.depths;
  bool perspective = view.Perspective();
  float nearClip = view.camera.nearClip;
  tris_.clear();
  for (int s = 0; s < subs; ++s) {
    SubMeshDescriptor d = m.SubMesh(s);
    const Material& mat = mats[static_cast<size_t>(s)];
    for (int i = d.indexStart; i + 2 < d.indexStart + d.indexCount; i += 3) {
      int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
      // A corner behind the near plane would fold the triangle over the screen.
      if (perspective && (depth[a] < nearClip || depth[b] < nearClip || depth[c] < nearClip)) continue;
      // Screen winding (y up): a front face runs clockwise, its signed area is negative.
      Vec2 pa = sv[a].position, pb = sv[b].position, pc = sv[c].position;
      float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
      bool back = area >= 0;
      if (back && !mat.twoSided) continue;
      Vec3 normal = Vec3::Cross(world_[b] - world_[a], world_[c] - world_[a]).Normalized();
      if (back) normal = -normal;
      tris_.push_back({(depth[a] + depth[b] + depth[c]) / 3, i, s, Shade(normal)});
    }
  }
  if (tris_.empty()) return;
  // Far to near, so nearer faces cover farther ones; equal depths keep the mesh's order.
  std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });

  bool colors = !m.colors.empty(), uvs = !m.uv.empty();
  size_t i = 0;
  while (i < tris_.size()) {
    // A run of triangles with one texture is one draw call.
    TextureId texture = mats[static_cast<size_t>(tris_[i].material)].texture;
    out_.clear();
    outIndices_.clear();
    for (; i < tris_.size() && mats[static_cast<size_t>(tris_[i].material)].texture == texture; ++i) {
      const Tri& t = tris_[i];
      const Material& mat = mats[static_cast<size_t>(t.material)];
      Color tint = mat.color;
      tint = {tint.r * t.shade, tint.g * t.shade, tint.b * t.shade, tint.a};
      for (int k = 0; k < 3; ++k) {
        int v = m.triangles[t.first + k];
        Vertex2D out = sv[v];
        out.color = colors ? Tint(m.colors[v], tint) : tint;
        if (uvs) out.uv = {m.uv[v].x, 1 - m.uv[v].y};  // the draw target's UV origin is the top-left
        outIndices_.push_back(static_cast<int>(out_.size()));
        out_.push_back(out);
      }
    }
    target.DrawTriangles(out_.data(), static_cast<int>(out_.size()), outIndices_.data(),
                         static_cast<int>(outIndices_.size()), texture);
  }
}

}  // namespace engine
