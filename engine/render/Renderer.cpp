#include "engine/render/Renderer.h"

#include "engine/core/Container.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Vec3 Renderer::SortPoint() const { return transform().Position(); }

void Renderer::Inject(Container& c) { world_ = c.TryResolve<RenderWorld>(); }

void Renderer::OnEnable() {
  if (world_) world_->Add(*this);
}

void Renderer::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Renderer::OnDestroy() { world_ = nullptr; }

void Renderer::Project(const CameraView& view, const Mat4& model, const Vec3* points, size_t count, Color c) {
  ScreenProjector project = view.Projector(model);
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
  kept.clear();
  for (int i = 0; i + 2 < indexCount; i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    if (depths[a] < nearClip || depths[b] < nearClip || depths[c] < nearClip) continue;
    kept.insert(kept.end(), {a, b, c});
  }
  if (!kept.empty())
    target.DrawTriangles(view.vertices.data(), vertexCount, kept.data(), static_cast<int>(kept.size()), texture);
}

}  // namespace engine
