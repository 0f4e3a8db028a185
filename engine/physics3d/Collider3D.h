#pragma once
// Colliders in 3D: boxes, spheres, capsules and meshes, solid or trigger, with a centre in the
// object's local frame and a contact material. Sizes are scaled by the object's scale when the
// collider is made (a sphere's radius by the largest axis); call Refresh() after changing the scale.
// A collider belongs to the nearest enabled Body3D on its object or above it; without one it is a
// static collider that follows its object's transform. Its layer and tag are its object's; the
// solid colliders of a body take part in contacts on the layer of the body's object.
//
// A collider of zero, negative or non-finite size, and a mesh collider with no triangles or fewer
// than 4 distinct points, takes no part in physics until it is fixed (logged once per problem).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Body3D;
class Physics3D;
struct Mesh;

/// How two touching colliders' friction and bounciness are combined. When the two rules differ,
/// the later one in this list wins.
enum class CombineRule { Average, Minimum, Multiply, Maximum };

/// Friction and bounciness of a collider. A collider without a material of its own uses friction
/// 0.6 and bounciness 0 (combined by average).
struct ContactMaterial {
  float friction = 0.6f;
  float bounciness = 0;
  CombineRule frictionCombine = CombineRule::Average;
  CombineRule bounceCombine = CombineRule::Average;
  constexpr bool operator==(const ContactMaterial&) const = default;
  /// The value two materials give for a contact.
  static float Combine(float a, CombineRule ra, float b, CombineRule rb);
};

class Collider3D : public Component {
 public:
  ~Collider3D() override;

  bool IsTrigger() const { return isTrigger_; }
  /// Switching ends the collider's contacts (exits of the old kind); they begin anew.
  void SetTrigger(bool trigger);
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  const ContactMaterial& Material() const { return material_; }
  /// Takes effect for the next contact points at once.
  void SetMaterial(const ContactMaterial& material);

  /// The body this collider belongs to, or null for a static collider.
  Body3D* AttachedBody() const { return body_; }
  /// True while the collider is in a physics world with a valid shape.
  bool IsSimulated() const { return native_ != nullptr; }
  /// The world box around the collider as it is now (its object's box while not simulated).
  Bounds WorldBounds() const;
  /// Remakes the collider from its fields and its object's current scale.
  void Refresh();

  /// Creation order in its world (ties of queries and the order of notices).
  uint32_t Order() const { return order_; }

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The collider's shape in its object's frame, before centre and scale.
  struct Geometry {
    enum class Kind { Box, Sphere, Capsule, Hull, Triangles } kind = Kind::Box;
    Vec3 size;            // box: full size
    float radius = 0;     // sphere, capsule
    float height = 0;     // capsule: full height, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    const std::vector<Vec3>* points = nullptr;   // hull, triangles (null: no mesh set yet)
    const std::vector<int>* indices = nullptr;   // triangles: three per triangle
  };
  virtual Geometry LocalGeometry() const = 0;
  /// Logs `problem` for this collider unless it was the last one logged.
  void ReportOnce(const std::string& problem);
  Physics3D* World() const;

 private:
  friend class Physics3D;
  friend class Body3D;
  struct Native;
  struct NativeDeleter {
    void operator()(Native* n) const;
  };

  bool isTrigger_ = false;
  Vec3 center_{};
  ContactMaterial material_;

  Handle<Physics3D> world_;
  std::unique_ptr<Native, NativeDeleter> native_;
  Body3D* body_ = nullptr;
  HandleId bodyObject_;
  uint32_t order_ = 0;
  int registry_ = -1;
  int slot_ = -1;
  std::string reported_;
  bool hullNoted_ = false;
  Vec3 seenPosition_{};
  Quat seenRotation_{};
};

class BoxCollider3D : public Collider3D {
 public:
  explicit BoxCollider3D(Vec3 size = {1, 1, 1}) : size_(size) {}
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

 protected:
  Geometry LocalGeometry() const override;

 private:
  Vec3 size_;
};

class SphereCollider3D : public Collider3D {
 public:
  explicit SphereCollider3D(float radius = 0.5f) : radius_(radius) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  Geometry LocalGeometry() const override;

 private:
  float radius_;
};

/// A capsule along one local axis (0 x, 1 y, 2 z); its height counts both caps. A height below
/// twice the radius makes a sphere.
class CapsuleCollider3D : public Collider3D {
 public:
  explicit CapsuleCollider3D(float radius = 0.5f, float height = 2, int axis = 1)
      : radius_(radius), height_(height), axis_(axis) {}
  float Radius() const { return radius_; }
  float Height() const { return height_; }
  int Axis() const { return axis_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetAxis(int axis);

 protected:
  Geometry LocalGeometry() const override;

 private:
  float radius_, height_;
  int axis_;
};

/// A collider from a mesh, copied when it is set (later changes to the mesh do not reach it). A
/// convex one is the hull of the mesh's points. A non-convex one is the mesh's triangles, on static
/// and kinematic bodies only (on a dynamic body it is treated as its hull, logged once); setting a
/// mesh whose triangles are the same with other positions refits it instead of rebuilding it.
class MeshCollider3D : public Collider3D {
 public:
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);
  /// Copies the positions and the triangles of every sub-mesh. A mesh without triangles is a fault
  /// of the caller's, logged once; one that is empty on purpose is given with ClearMesh.
  void SetMesh(const Mesh& mesh);
  /// No mesh: the collider takes no part in physics, silently, until a mesh is set.
  void ClearMesh();
  /// The copied positions and triangle indices.
  const std::vector<Vec3>& Points() const { return points_; }
  const std::vector<int>& Indices() const { return indices_; }

 protected:
  Geometry LocalGeometry() const override;

 private:
  bool convex_ = false;
  bool meshSet_ = false;  // until a mesh is set the collider waits for one, silently
  std::vector<Vec3> points_;
  std::vector<int> indices_;
};

}  // namespace engine
