#pragma once
// Base of everything a camera draws in the world. Renderers are drawn per camera in order of
// `sortingLayer`, then `orderInLayer`, then distance from the camera (farthest first), so nearer
// things cover farther ones of the same layer and order. An object whose layer is outside a camera's
// culling mask is not drawn by that camera.
#include <vector>

#include "engine/core/Bounds.h"

#include "engine/core/Component.h"
#include "engine/core/Optional.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderApi.h"

namespace engine {

class RenderWorld;

/// Implemented by components that want to know when a renderer of their object comes into the view
/// of any camera or leaves the view of every camera. The render world checks once a frame, before
/// drawing; a renderer that is disabled is out of view again without a notice.
class IRendererVisibility {
 public:
  virtual ~IRendererVisibility() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

/// Triangles of several renderers of one sorting layer and order, drawn together far to near, so
/// that the faces of meshes that cross each other (boxes standing on a ground) cover one another
/// as they should.
class TriangleBatch {
 public:
  /// Adds a triangle of three screen vertices at `depth` (distance in front of the camera).
  void Add(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, float depth, TextureId texture);
  bool Empty() const { return tris_.empty(); }
  /// Draws every triangle added, farthest first (equal depths in the order added), and empties.
  void Flush(IDrawTarget& target);

 private:
  struct Tri {
    float depth;
    TextureId texture;
    int first;  // its first vertex in vertices_
  };
  std::vector<Vertex2D> vertices_;
  std::vector<Tri> tris_;
  std::vector<Vertex2D> out_;
  std::vector<int> indices_;
};

/// What a renderer gets to draw with: the camera, and buffers it may reuse for one draw.
struct CameraView {
  const Camera& camera;
  Mat4 worldToCamera;
  Mat4 projection;
  Vec2 screen;
  std::vector<Vertex2D>& vertices;  // screen vertices of the renderer being drawn
  std::vector<float>& depths;       // their distances in front of the camera
  std::vector<int>& indices;        // scratch for the triangles actually drawn
  TriangleBatch* batch = nullptr;   // where batching renderers put their triangles (null: draw at once)
  ScreenProjector Projector(const Mat4& model) const {
    Mat4 view = worldToCamera * model;
    return {projection * view, view, screen};
  }
  bool Perspective() const { return camera.projection == Camera::Projection::Perspective; }
};

class Renderer : public Component {
 public:
  int sortingLayer = 0;
  int orderInLayer = 0;

  /// Draws itself as `view` sees it.
  virtual void Draw(const CameraView& view, IDrawTarget& target) = 0;
  /// The world point whose distance from the camera orders it among renderers of its layer and order.
  virtual Vec3 SortPoint() const;
  /// Whether it puts its triangles into the view's batch, to be drawn far to near together with
  /// those of the other batching renderers of its layer and order.
  virtual bool Batches() const { return false; }
  /// The world box the view check tests (the sort point alone unless a renderer knows better).
  virtual Bounds VisibilityBounds() const;
  /// Seen by some camera at the last check.
  bool IsVisible() const { return visible_; }

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Drops triangles with a corner behind the near plane of a perspective view (their projection
  /// would fold over the screen), then draws what is left.
  static void Submit(const CameraView& view, IDrawTarget& target, const int* indices, int indexCount,
                     TextureId texture);
  /// Projects `points` (local to `model`) into the view's vertex and depth buffers, all with colour `c`.
  static void Project(const CameraView& view, const Mat4& model, const Vec3* points, size_t count, Color c);

 private:
  friend class RenderWorld;
  Optional<RenderWorld> world_;  // a headless run draws nothing and has none
  bool visible_ = false;
};

/// Multiplies two colours channel by channel.
constexpr Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
