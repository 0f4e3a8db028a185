/*
 * Keeps the transform tree and works out world poses lazily from the local ones. The getters fill
 * cached parts and record them in kept_, climbing to the parent for what they need; a local change
 * or a move in the tree calls Forget, which drops the cached parts downward and bumps the version
 * that pose stamps compare. Tree marks travel the other way, upward, so a reader at the root
 * learns that something below it changed.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "a//b" and "/a/b/" both resolve like "a/b".
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.Name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the erase, so the upper bound is the end of the shortened list: with 3 children,
  // index 1 << 30 becomes 2 and the insert appends.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  parent_->MarkChanged();  // the order of the children is the drawing order
}

void Transform::MarkUp(uint8_t mark) {
  for (Transform* t = this; t && !(t->treeMarks_ & mark); t = t->parent_) t->treeMarks_ |= mark;
}

void Transform::ClearTreeMarks() {
  treeMarks_ = 0;
  for (Transform* c : children_)
    if (c->treeMarks_) c->ClearTreeMarks();
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  ++*changes_;
  // Must run while parent_ is still set, since it is the old parent's line that has to hear of the
  // loss.
  parent_->MarkChanged();
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  parent_ = nullptr;
  Forget();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(*this)) return false;
  // Read before detaching, because these getters go through the old parent.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  DetachFromParent();
  ++*changes_;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // Marks on this subtree are news to its new parent's line, which may not carry them yet.
    parent->MarkUp(kChangedBelow);
    if (treeMarks_ & kScaledBelow) parent->MarkUp(kScaledBelow);
  }
  treeMarks_ |= kChangedBelow;
  // DetachFromParent returns early for a former root, so whatever that root kept is dropped here.
  Forget();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally; a zero parent axis has no
    // quotient, so the world value is stored as it is.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    Forget();
  }
  return true;
}

void Transform::Forget() {
  if (!kept_) return;
  kept_ = 0;
  // Bumped only when something was kept, which is enough because PoseStamp sets kStamped before it
  // hands a version out.
  ++version_;
  for (Transform* c : children_) c->Forget();
}

uint64_t Transform::PoseStamp() const {
  // Every transform up the tree keeps something, so that a change above reaches this one.
  kept_ |= kStamped;
  for (const Transform* t = parent_; t && !t->kept_; t = t->parent_) t->kept_ |= kStamped;
  return version_;
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  if (!(kept_ & kPosition)) {
    position_ = parent_->TransformPoint(localPosition_);
    kept_ |= kPosition;
  }
  return position_;
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

Quat Transform::Rotation() const {
  if (!parent_) return localRotation_;
  if (!(kept_ & kRotation)) {
    rotation_ = parent_->Rotation() * localRotation_;
    parent_->kept_ |= kRotation;  // a root gives its own rotation but must still hear of changes
    kept_ |= kRotation;
  }
  return rotation_;
}

void Transform::SetRotation(Quat q) {
  // Solves parent * local = q, the reverse of the product in Rotation().
  localRotation_ = parent_ ? parent_->Rotation().Inverse() * q : q;
  Changed();
}

Vec3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  if (!(kept_ & kScale)) {
    scale_ = Vec3::Scale(parent_->LossyScale(), localScale_);
    parent_->kept_ |= kScale;
    kept_ |= kScale;
  }
  return scale_;
}

const Mat4& Transform::WorldMatrix() const {
  if (!(kept_ & kMatrix)) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->WorldMatrix() * local : local;
    kept_ |= kMatrix;
  }
  return world_;
}

const Mat4& Transform::InverseWorldMatrix() const {
  if (!(kept_ & kInverse)) {
    // WorldMatrix() also leaves every parent keeping something, which Forget needs in order to
    // reach this inverse later.
    inverse_ = WorldMatrix().Inverse();
    kept_ |= kInverse;
  }
  return inverse_;
}

}  // namespace engine
