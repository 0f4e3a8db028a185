#pragma once
// A camera: an orthographic or perspective view along its transform's forward axis (+z local, y up)
// onto a screen of pixels with the origin at the bottom-left and y growing upward. Each enabled camera
// with a render layer present draws its view as one pass of the frame, ordered by `depth`.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Optional.h"
#include "engine/core/Math.h"

namespace engine {

class RenderPipeline;
class RenderWorld;
class IDrawTarget;

/// A half-line from `origin` along the unit `direction`.
struct Ray {
  Vec3 origin;
  Vec3 direction;
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Turns points of one space into screen pixels: x, y in pixels, z the distance in front of the camera.
struct ScreenProjector {
  Mat4 clip;  // object to clip space
  Mat4 view;  // object to view space (the camera looks along -z there)
  Vec2 screen;
  Vec3 operator()(Vec3 p) const;
};

class Camera : public Component {
 public:
  enum class Projection { Orthographic, Perspective };

  Projection projection = Projection::Orthographic;
  /// Half the view's height in world units (orthographic).
  float orthographicSize = 5;
  /// An aspect (width / height) whose width the view keeps on narrower screens: there its height grows
  /// instead (an orthographic view's half height, a perspective view's vertical angle), so a tall phone
  /// shows as much across as that shape does. 0: the height is kept on every screen.
  float matchWidthBelowAspect = 0;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  /// Order of this camera's pass among the frame's passes; world cameras stay below 1000, where the
  /// UI canvases begin. Read when the camera is enabled.
  int depth = 0;
  /// Fills the screen with `background` before drawing; off lets an earlier camera's picture show.
  bool clearBackground = true;
  Color background = Color::Rgba8(40, 48, 56);
  /// Object layers this camera draws (bit n: layer n).
  uint32_t cullingMask = ~0u;

  /// The screen this camera projects onto, in pixels: the drawing target's from the moment the camera
  /// is enabled, kept current by the render layer each frame (540x960 with nothing to draw on).
  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 pixels);
  float Aspect() const { return screen_.y > 0 ? screen_.x / screen_.y : 1; }
  /// Half the orthographic view's height on this screen: `orthographicSize`, grown on a screen
  /// narrower than `matchWidthBelowAspect`.
  float ViewHalfHeight() const;
  /// The vertical field of view in degrees on this screen (perspective): `fieldOfView`, widened on a
  /// screen narrower than `matchWidthBelowAspect`.
  float ViewFieldOfView() const;

  /// World to view space; the camera looks along -z there (its own forward is +z).
  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;
  /// Projects objects whose local-to-world matrix is `model` onto the screen.
  ScreenProjector Projector(const Mat4& model = Mat4::Identity()) const;

  /// A world point in pixels; z is its distance in front of the camera along the forward axis.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The world point at pixel (x, y) and distance z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The ray from the near plane through a pixel.
  Ray ScreenPointToRay(Vec2 screen) const;
  /// Where the ray through a pixel meets the ground plane z = 0. A ray parallel to the ground gives
  /// its origin; points behind the camera are given as they come.
  Vec3 ScreenToGround(Vec2 screen) const;

  /// Draws this camera's view on `target` (its pass).
  void Render(IDrawTarget& target);

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class RenderWorld;
  // Direction of the view ray through normalised device coordinates, in camera space (z forward).
  Vec3 LocalRayDirection(float ndcX, float ndcY) const;

  Vec2 screen_{540, 960};
  // Optional both: a headless run draws nothing and has neither.
  Optional<RenderWorld> world_;
  Optional<RenderPipeline> pipeline_;
  Optional<IDrawTarget> target_;
  int pass_ = 0;
};

}  // namespace engine
