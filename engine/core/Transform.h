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
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Changed(); }
  void SetLocalRotation(Quat q) { localRotation_ = q; Changed(); }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++*changes_;
    Forget();
    treeMarks_ |= kScaledHere;
    if (!(treeMarks_ & kScaledBelow)) MarkUp(kScaledBelow);
  }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::Euler(deg); Changed(); }

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// The product of the scales up the tree (exact without rotated non-uniform scales).
  Vec3 LossyScale() const;

  Mat4 LocalToWorld() const { return WorldMatrix(); }
  Mat4 WorldToLocal() const { return InverseWorldMatrix(); }
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().MultiplyPoint3x4(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return InverseWorldMatrix().MultiplyPoint3x4(world); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }

  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

  /// A stamp of this transform's world pose: it differs from every earlier one once this
  /// transform or one above it has changed (locally or by re-parenting) since it was taken.
  uint64_t PoseStamp() const;
  /// True while the world pose is the one `PoseStamp()` gave `stamp` for.
  bool PoseUnchangedSince(uint64_t stamp) const { return stamp == version_; }

  /// Marks for the one reader of a whole subtree (a UI canvas), which clears them when it has
  /// brought its view of the subtree up to date. A change marks its transform and every transform
  /// above it not yet so marked (a marked transform's ancestors are all marked), so the reader
  /// finds an unchanged subtree by its root's marks alone and walks only the marked branches.
  enum TreeMark : uint8_t {
    kChangedBelow = 1,  // a change here or below other than of a local scale
    kScaledBelow = 2,   // a local scale set here or below
    kScaledHere = 4,    // a local scale set on this transform
  };
  uint8_t TreeMarks() const { return treeMarks_; }
  /// Marks a change of this object that the transform does not see itself (its components, its
  /// activity, its UI settings).
  void MarkChanged() {
    if (!(treeMarks_ & kChangedBelow)) MarkUp(kChangedBelow);
  }
  /// Clears the marks here and on every marked transform below.
  void ClearTreeMarks();

 private:
  friend class Object;
  friend class Runtime;
  void DetachFromParent();

  // The world pose is kept until this transform or one above it changes. Each part is worked
  // out on first use with the same arithmetic as walking up the tree every time. A transform
  // with any part kept has a parent with some part kept, so a transform with none has none
  // below it and marking stops there.
  enum Kept : uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16, kStamped = 32 };
  void Changed() {
    ++*changes_;
    Forget();
    MarkChanged();
  }
  /// Sets `mark` here and upward until a transform that has it.
  void MarkUp(uint8_t mark);
  void Forget();
  const Mat4& WorldMatrix() const;
  const Mat4& InverseWorldMatrix() const;

  Object& owner_;
  uint64_t* changes_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};

  mutable uint8_t kept_ = 0;
  uint8_t treeMarks_ = kChangedBelow;  // a new transform is a change for whoever reads it first
  uint64_t version_ = 1;
  mutable Mat4 world_;
  mutable Mat4 inverse_;
  mutable Vec3 position_;
  mutable Quat rotation_;
  mutable Vec3 scale_;
};

}  // namespace engine
