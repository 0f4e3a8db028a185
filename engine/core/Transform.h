#pragma once
// Position, rotation and scale of an object relative to its parent, and the object tree itself.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  /// `changes` is the world's count of transform changes, which this transform bumps.
  Transform(Object& owner, uint64_t& changes) : owner_(owner), changes_(&changes) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t i) const { return children_[i]; }
  /// This transform's position among its parent's children.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  /// Refuses (returns false) a parent inside this transform's own subtree.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;
  /// The descendant at a path of child names ("Hip/Spine/Hand"), the first child of each name
  /// winning; null when a step has no such child. An empty path gives this transform.
  Transform* Find(std::string_view path) const;

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; ++*changes_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; ++*changes_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; ++*changes_; }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::Euler(deg); ++*changes_; }

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// The product of the scales up the tree (exact without rotated non-uniform scales).
  Vec3 LossyScale() const;

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint3x4(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint3x4(world); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }

  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

 private:
  friend class Object;
  friend class Runtime;
  void DetachFromParent();

  Object& owner_;
  uint64_t* changes_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
