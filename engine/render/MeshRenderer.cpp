/*
 * Turns a mesh into shaded screen triangles. Drawing projects the vertices through the view, culls
 * by screen winding, shades each remaining triangle from its world-space normal and hands it to a
 * triangle batch. The mesh and the material list are each read through a pointer to const; a
 * second, writable pointer is set once a private copy exists, and both then refer to that copy.
 * Setting a new shared mesh or list drops the private one.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// One list with a single default material, shared by the renderers that were given none. It keeps
// materials_ from being null, so it can be dereferenced unchecked.
const std::shared_ptr<const std::vector<Material>>& DefaultMaterials() {
  static const auto one = std::make_shared<const std::vector<Material>>(1);
  return one;
}

// How much of a face's colour shows: full for a face turned against the light, down to 0.4.
float Shade(Vec3 normal) {
  Vec3 toLight = -MeshRenderer::kLightTravel.Normalized();
  // For a normal of (0, 0, -1) the dot is about 0.81, so the sum is just over 1 and gets capped. A
  // dot of 0.5 gives 0.775.
  float lit = 0.4f + 0.75f * std::max(0.0f, Vec3::Dot(normal, toLight));
  return std::min(1.0f, lit);
}
}  // namespace

MeshRenderer::MeshRenderer() : materials_(DefaultMaterials()) {}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  own_.reset();
  mesh_ = std::move(mesh);
  // A shared mesh is checked here only, since Draw repeats the check just for an own mesh. A null
  // mesh stays invalid.
  valid_ = false;
  if (!mesh_) return;
  std::string problem = mesh_->Problem();
  valid_ = problem.empty();
  if (!valid_) Log::Warning("render: mesh of {} is not drawn: {}", Path(), problem);
}

Mesh& MeshRenderer::OwnMesh() {
  if (!own_) {
    own_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    // Both pointers now name the copy, so edits made through the returned reference reach Draw. Do
    // not keep that reference past the next SetMesh.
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
  // The shared list may have been empty, and then its copy has no element 0 to return.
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
    // Remembering the last problem keeps a broken mesh from logging on every draw. A valid mesh
    // clears it, so the same problem is logged again if it returns.
    if (!valid_ && problem != reported_) Log::Warning("render: mesh of {} is not drawn: {}", Path(), problem);
    reported_ = problem;
  }
  if (!valid_) return;
  const std::vector<Material>& mats = *materials_;
  int subs = std::min(m.SubMeshCount(), static_cast<int>(mats.size()));
  if (subs == 0) return;

  Mat4 model = transform().LocalToWorld();
  Project(view, model, m.vertices.data(), m.vertices.size(), Color::White());
  // World positions are kept beside the projected ones because the normal has to be measured
  // before projection distorts the triangle.
  world_.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) world_[i] = model.MultiplyPoint3x4(m.vertices[i]);

  const std::vector<Vertex2D>& sv = view.vertices;
  const std::vector<float>& depth = view.depths;
  bool perspective = view.Perspective();
  float nearClip = view.camera.nearClip;
  bool colors = !m.colors.empty(), uvs = !m.uv.empty();
  TriangleBatch& batch = view.batch ? *view.batch : own_batch_;
  for (int s = 0; s < subs; ++s) {
    SubMeshDescriptor d = m.SubMesh(s);
    const Material& mat = mats[static_cast<size_t>(s)];
    // Indices left over after the last full triple are ignored: a count of 7 gives two triangles.
    for (int i = d.indexStart; i + 2 < d.indexStart + d.indexCount; i += 3) {
      const int* corner = &m.triangles[static_cast<size_t>(i)];
      int a = corner[0], b = corner[1], c = corner[2];
      // A corner behind the near plane would fold the triangle over the screen.
      if (perspective && (depth[a] < nearClip || depth[b] < nearClip || depth[c] < nearClip)) continue;
      // Screen winding (y up): a front face runs clockwise, its signed area is negative.
      Vec2 pa = sv[a].position, pb = sv[b].position, pc = sv[c].position;
      float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
      // Corners (0,0), (0,1), (1,0) give -1, a front face. Zero area, a triangle seen edge-on,
      // counts as back.
      bool back = area >= 0;
      if (back && !mat.twoSided) continue;
      Vec3 normal = Vec3::Cross(world_[b] - world_[a], world_[c] - world_[a]).Normalized();
      // A two-sided face seen from behind is lit by the side in view, so its normal is turned
      // round.
      float shade = Shade(back ? -normal : normal);
      Color tint = {mat.color.r * shade, mat.color.g * shade, mat.color.b * shade, mat.color.a};
      Vertex2D v[3];
      for (int k = 0; k < 3; ++k) {
        int vi = corner[k];
        v[k] = sv[vi];
        v[k].color = colors ? Tint(m.colors[vi], tint) : tint;
        if (uvs) v[k].uv = {m.uv[vi].x, 1 - m.uv[vi].y};  // the draw target's UV origin is the top-left
      }
      batch.Add(v[0], v[1], v[2], (depth[a] + depth[b] + depth[c]) / 3, mat.texture);
    }
  }
  // A batch lent by the view is left unflushed, so that later renderers can add triangles to it.
  if (!view.batch) batch.Flush(target);
}

// Transforms the eight corners of the mesh's stored bounds and boxes the results. The bits of i
// pick the corner: 5 is high x, low y, high z. The first corner sets both extremes, so no starting
// value leaks into the box.
Bounds MeshRenderer::VisibilityBounds() const {
  if (!mesh_) return Renderer::VisibilityBounds();
  Mat4 m = transform().LocalToWorld();
  Vec3 lo = mesh_->bounds.Min(), hi = mesh_->bounds.Max();
  Vec3 mn, mx;
  for (int i = 0; i < 8; ++i) {
    Vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vec3 w = m.MultiplyPoint3x4(c);
    mn = i ? Vec3{std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z)} : w;
    mx = i ? Vec3{std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z)} : w;
  }
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine
