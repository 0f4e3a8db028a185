#pragma once
// The cameras and renderers of the live scenes. Cameras and renderers join it while enabled (it is
// found in the project container); each camera's pass asks it to draw that camera's view.
#include <vector>

#include "engine/render/RenderApi.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Renderer;

class RenderWorld {
 public:
  RenderWorld() = default;
  /// Lets go of the cameras and renderers still attached, so they never reach a freed world.
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  void Add(Renderer& r);
  void Remove(Renderer& r);
  void Add(Camera& c);
  void Remove(Camera& c);

  const std::vector<Camera*>& Cameras() const { return cameras_; }
  size_t RendererCount() const { return renderers_.size(); }
  /// The enabled camera tagged "MainCamera", else the one with the lowest depth; null when none.
  Camera* MainCamera() const;

  /// Draws every renderer `camera` sees, in draw order.
  void Draw(Camera& camera, IDrawTarget& target);
  /// Tells the renderers' objects which renderers came into some camera's view or left every
  /// camera's view since the last check (IRendererVisibility); once a frame, before drawing.
  void CheckVisibility();
  /// Whether `camera` sees any of the box: a corner or the centre on its screen between the near and
  /// far planes, or the camera inside it.
  static bool InView(const Camera& camera, const Bounds& box);

  /// Renderers drawn by the last Draw.
  int LastDrawn() const { return lastDrawn_; }

 private:
  struct Item {
    Renderer* renderer;
    int layer;
    int order;
    float depth;
    size_t sequence;
  };
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  TriangleBatch batch_;
  std::vector<Vertex2D> vertices_;
  std::vector<float> depths_;
  std::vector<int> indices_;
  int lastDrawn_ = 0;
  std::vector<Renderer*> checking_;
};

}  // namespace engine
