#pragma once
// Colliders on the plane of their object's world x and y: circles, boxes and polygons (any simple
// outline: a concave one or one of more than 8 points is cut into triangles), solid or trigger, with an offset in the object's local plane. The outline is scaled by the
// object's scale (a circle by the larger of x and y) when the collider is made; call Refresh()
// after changing the scale. A collider belongs to the nearest enabled Body2D on its object or
// above it; without one it is a static collider that follows its object's transform.
// Its layer is its object's Layer(); its tag is its object's Tag().
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body2D;
class Physics2D;

class Shape2D : public Component {
 public:
  ~Shape2D() override;

  bool IsTrigger() const { return isTrigger_; }
  /// Switching ends the collider's contacts (Exit notices of the old kind); they begin anew.
  void SetTrigger(bool trigger);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The body this collider belongs to, or null for a static collider.
  Body2D* AttachedBody() const { return body_; }
  /// True while the collider is in a physics world with a valid outline.
  bool IsSimulated() const { return !fixtures_.empty(); }
  /// Whether the world point lies inside the collider (false while it is not simulated).
  bool ContainsPoint(Vec2 point) const;
  /// Remakes the collider from its fields and its object's current scale.
  void Refresh();

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// An outline in the object's local plane, before offset and scale.
  struct Outline {
    bool circle = false;
    float radius = 0;           // circle
    std::vector<Vec2> points;   // polygon: a simple outline of 3 or more points, either winding
  };
  virtual Outline LocalOutline() const = 0;

 private:
  friend class Physics2D;
  friend class Body2D;

  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;

  Handle<Physics2D> world_;
  std::vector<b2Fixture*> fixtures_;  // one, or the pieces of a cut polygon
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Body2D
  Body2D* body_ = nullptr;
  HandleId bodyObject_;
  int layer_ = 0;
  int registry_ = -1;
  int staticRegistry_ = -1;
  Vec3 seenPosition_{};
  Quat seenRotation_{};
  uint64_t seenStamp_ = 0;  // the object's pose stamp when the seen pose was its pose
};

class CircleShape2D : public Shape2D {
 public:
  explicit CircleShape2D(float radius = 0.5f) : radius_(radius) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  Outline LocalOutline() const override;

 private:
  float radius_;
};

class BoxShape2D : public Shape2D {
 public:
  explicit BoxShape2D(Vec2 size = {1, 1}) : size_(size) {}
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  Outline LocalOutline() const override;

 private:
  Vec2 size_;
};

/// A polygon: a simple outline (edges do not cross) of 3 or more points, convex or not.
class PolygonShape2D : public Shape2D {
 public:
  explicit PolygonShape2D(std::vector<Vec2> points = {}) : points_(std::move(points)) {}
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  Outline LocalOutline() const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
