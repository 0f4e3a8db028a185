/*
 * Keeps enabled renderers registered with the render world and turns their points into triangles
 * on a draw target. Project fills the vertex and depth buffers that the view shares, and Submit
 * reads those same buffers, so nothing may refill them between the two calls. Triangles gathered
 * in a TriangleBatch wait there instead, until Flush sorts and draws them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Vec3 Renderer::SortPoint() const { return transform().Position(); }

Bounds Renderer::VisibilityBounds() const { return {SortPoint(), {}}; }

void Renderer::Inject(Container& c) { world_.Resolve(c); }

void Renderer::OnEnable() {
  if (world_) world_->Add(*this);
}

void Renderer::OnDisable() {
  visible_ = false;
  if (world_) world_->Remove(*this);
}

void Renderer::OnDestroy() { world_ = {}; }

void TriangleBatch::Add(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, float depth, TextureId texture) {
  // The vertex count is read before the three corners are appended, so it is the index of `a`: the
  // third triangle added gets first = 6.
  tris_.push_back({depth, texture, static_cast<int>(vertices_.size())});
  vertices_.insert(vertices_.end(), {a, b, c});
}

void TriangleBatch::Flush(IDrawTarget& target) {
  // Only the small records move; the vertices stay put and are found through `first`.
  std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
  size_t i = 0;
  // Only neighbours in depth order share a call: textures A, A, B, A take three, as joining the
  // last A to the others would break far to near.
  while (i < tris_.size()) {
    // A run of triangles with one texture is one draw call.
    TextureId texture = tris_[i].texture;
    out_.clear();
    indices_.clear();
    for (; i < tris_.size() && tris_[i].texture == texture; ++i)
      for (int k = 0; k < 3; ++k) {
        indices_.push_back(static_cast<int>(out_.size()));
        out_.push_back(vertices_[static_cast<size_t>(tris_[i].first + k)]);
      }
    target.DrawTriangles(out_.data(), static_cast<int>(out_.size()), indices_.data(), static_cast<int>(indices_.size()),
                         texture);
  }
  tris_.clear();
  vertices_.clear();
}

void Renderer::Project(const CameraView& view, const Mat4& model, const Vec3* points, size_t count, Color c) {
  ScreenProjector project = view.Projector(model);
  // Submit takes its vertex count from this size, so it must match `count` exactly.
  view.vertices.resize(count);
  view.depths.resize(count);
  for (size_t i = 0; i < count; ++i) {
    Vec3 s = project(points[i]);
    view.vertices[i] = {{s.x, s.y}, c, {}};
    view.depths[i] = s.z;
  }
}

void Renderer::Submit(const CameraView& view, IDrawTarget& target, const int* indices, int indexCount,
                      TextureId texture) {
  const std::vector<float>& depths = view.depths;
  int vertexCount = static_cast<int>(view.vertices.size());
  if (!view.Perspective()) {
    target.DrawTriangles(view.vertices.data(), vertexCount, indices, indexCount, texture);
    return;
  }
  float nearClip = view.camera.nearClip;
  bool allInFront = true;
  for (float d : depths) allInFront = allInFront && d >= nearClip;
  if (allInFront) {
    target.DrawTriangles(view.vertices.data(), vertexCount, indices, indexCount, texture);
    return;
  }
  std::vector<int>& kept = view.indices;
  // `indices` must not point into the view's own index buffer, which is emptied here before they
  // are read.
  kept.clear();
  for (int i = 0; i + 2 < indexCount; i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    // One near corner drops the whole triangle, with no clipping: at nearClip 0.3, depths 0.2, 5
    // and 5 draw nothing.
    if (depths[a] < nearClip || depths[b] < nearClip || depths[c] < nearClip) continue;
    kept.insert(kept.end(), {a, b, c});
  }
  if (!kept.empty())
    target.DrawTriangles(view.vertices.data(), vertexCount, kept.data(), static_cast<int>(kept.size()), texture);
}

}  // namespace engine
