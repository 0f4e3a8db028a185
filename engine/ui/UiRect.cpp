/*
 * Works out a UI element's local rectangle and Transform position from its anchors, pivot, offset
 * and size, and caches the parent, active children and components found along the way. A changed
 * setting is counted and goes straight to Apply, which reads the parent's stored rect_ and passes
 * a resize down to the children. A parent must therefore be up to date before its children are
 * applied.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

void UiRect::NoteChange() {
  runtime().NoteRectChange();
  MarkTreeChanged();
}

UiRect* UiRect::Of(const Object& o) {
  // The rectangle is nearly always the first component; look there before searching.
  const auto& comps = o.Components();
  // The exact type match makes the static_cast valid; a class derived from UiRect fails it and is
  // found by the search below.
  if (!comps.empty() && typeid(*comps.front()) == typeid(UiRect)) return static_cast<UiRect*>(comps.front().get());
  return o.GetComponent<UiRect>();
}

UiRect* UiRect::ParentRect() const {
  Transform* pt = transform().Parent();
  if (!pt) return nullptr;
  // The handle is checked as well as the Transform, since the parent's UiRect can go while its
  // Transform stays. A parent without a UiRect is looked up again on each call.
  if (pt == parentTransform_)
    if (UiRect* r = parentRect_.Get()) return r;
  parentTransform_ = pt;
  parentRect_ = Of(pt->object());
  return parentRect_.Get();
}

LayoutGroup* UiParts::ActiveLayoutGroup() const {
  for (LayoutGroup* g : layoutGroups)
    if (g->IsActiveAndEnabled()) return g;
  return nullptr;
}

const std::vector<UiRect*>& UiRect::RefreshActiveChildren(unsigned pass) {
  // Outside a pass this stores 0, so the next call rebuilds the list. The returned reference is to
  // that same vector, which a later refresh rewrites.
  activeChildrenPass_ = pass;
  activeChildren_.clear();
  for (Transform* ch : transform().Children()) {
    Object& o = ch->object();
    if (!o.ActiveInHierarchy()) continue;
    if (UiRect* r = Of(o)) activeChildren_.push_back(r);
  }
  return activeChildren_;
}

const UiParts& UiRect::RefreshParts(unsigned pass) const {
  // With no pass open the stamp stays as it was, and the id comparison below decides whether
  // parts_ still holds.
  if (pass) partsPass_ = pass;
  const auto& comps = object().Components();
  bool same = comps.size() == partsKey_.size();
  for (size_t i = 0; same && i < comps.size(); ++i) same = comps[i]->Id() == partsKey_[i];
  if (same) return parts_;
  partsKey_.clear();
  parts_ = {};
  for (auto& c : comps) {
    Component* p = c.get();
    partsKey_.push_back(p->Id());
    if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.push_back(g);
    if (auto* g = dynamic_cast<UiGroup*>(p)) parts_.groups.push_back(g);
    if (auto* s = dynamic_cast<Selectable*>(p)) parts_.selectables.push_back(s);
    if (auto* l = dynamic_cast<LayoutGroup*>(p)) parts_.layoutGroups.push_back(l);
    if (auto* e = dynamic_cast<LayoutElement*>(p); e && !parts_.layoutElement) parts_.layoutElement = e;
    if (auto* f = dynamic_cast<FitToContent*>(p); f && !parts_.fitter) parts_.fitter = f;
    if (auto* m = dynamic_cast<RectMask*>(p); m && !parts_.mask) parts_.mask = m;
    if (auto* cv = dynamic_cast<Canvas*>(p); cv && !parts_.canvas) parts_.canvas = cv;
  }
  return parts_;
}

void UiRect::SetAnchorMin(Vec2 v) { anchorMin_ = v; Changed(); }
void UiRect::SetAnchorMax(Vec2 v) { anchorMax_ = v; Changed(); }
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void UiRect::SetPivot(Vec2 v) { pivot_ = v; Changed(); }
void UiRect::SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Changed(); }
void UiRect::SetSizeDelta(Vec2 v) { sizeDelta_ = v; Changed(); }

void UiRect::SetLocalPosition(Vec3 p) {
  // Brings the Transform in line with the anchored position first, so the offset below is measured
  // from the laid-out place. If that is x = 30 with an anchored x of 10, asking for 50 adds 20 and
  // gives 30.
  Apply();
  Transform& t = transform();
  Vec3 lp = t.LocalPosition();
  if (!ParentRect()) {
    t.SetLocalPosition(p);
    NoteChange();
    return;
  }
  // Depth has no anchored counterpart: Apply carries z over unchanged, so it is written directly.
  if (lp.z != p.z) t.SetLocalPosition({lp.x, lp.y, p.z});
  Vec2 by{p.x - lp.x, p.y - lp.y};
  if (by != Vec2{}) SetAnchoredPosition(anchoredPosition_ + by);
}

void UiRect::SetPosition(Vec3 world) {
  const Transform* parent = transform().Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void MoveLocal(Object& o, Vec3 local) {
  if (UiRect* r = UiRect::Of(o)) r->SetLocalPosition(local);
  else o.transform().SetLocalPosition(local);
}

void MoveWorld(Object& o, Vec3 world) {
  if (UiRect* r = UiRect::Of(o)) r->SetPosition(world);
  else o.transform().SetPosition(world);
}

void UiRect::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  Changed();
}

void UiRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
  UiRect* parent = ParentRect();
  int a = static_cast<int>(axis);
  float parentSize = parent ? (a == 0 ? parent->rect_.w : parent->rect_.h) : 0;
  float anchorSpan = a == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  // With a parent 200 wide and anchors 0.25 to 0.75, a size of 120 gives 120 - 100 = 20, which
  // Apply adds back to the span.
  float delta = size - parentSize * anchorSpan;
  if (a == 0) sizeDelta_.x = delta; else sizeDelta_.y = delta;
  Changed();
}

Vec2 UiRect::OffsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vec2 UiRect::OffsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
void UiRect::SetOffsetMin(Vec2 v) {
  Vec2 d = v - OffsetMin();
  sizeDelta_ -= d;
  // Shifting the pivot by this share keeps the upper-right corner still. With pivot 0.5, size 100
  // and position 0, moving the minimum from -50 to -30 gives size 80 and position 10, so the
  // maximum stays 50.
  anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
  Changed();
}
void UiRect::SetOffsetMax(Vec2 v) {
  Vec2 d = v - OffsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
  Changed();
}

void UiRect::Apply(bool deep) {
  RectF before = rect_;
  UiRect* parent = ParentRect();
  if (!parent) {
    rect_ = {-sizeDelta_.x * pivot_.x, -sizeDelta_.y * pivot_.y, sizeDelta_.x, sizeDelta_.y};
  } else {
    RectF p = parent->rect_;
    Vec2 aMin{p.x + p.w * anchorMin_.x, p.y + p.h * anchorMin_.y};
    Vec2 aMax{p.x + p.w * anchorMax_.x, p.y + p.h * anchorMax_.y};
    Vec2 size = aMax - aMin + sizeDelta_;
    // The pivot's fraction of the way between the anchors. A parent spanning -100 to 100 with
    // anchors 0 to 1 and pivot 0.5 gives 0.
    Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
    Vec2 at = reference + anchoredPosition_;
    rect_ = {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    Transform& t = transform();
    Vec3 lp = t.LocalPosition();
    if (lp.x != at.x || lp.y != at.y) {
      t.SetLocalPosition({at.x, at.y, lp.z});
      NoteChange();
    }
  }
  // The rectangle's x and y depend on the pivot, so a pivot change counts too. A plain move does
  // not, as children are placed relative to this pivot.
  bool resized = !(rect_ == before);
  if (resized) NoteChange();
  if (deep || resized) ApplyChildren(deep);
}

void UiRect::ApplyChildren(bool deep) {
  // Inactive children are included; a child without a UiRect ends the descent on its branch.
  for (Transform* ch : transform().Children())
    if (UiRect* r = Of(ch->object())) r->Apply(deep);
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
  Mat4 m = transform().LocalToWorld();
  RectF r = rect_;
  return {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.x, r.y + r.h, 0}),
          m.MultiplyPoint3x4({r.x + r.w, r.y + r.h, 0}), m.MultiplyPoint3x4({r.x + r.w, r.y, 0})};
}

RectF UiRect::WorldRect() const {
  auto c = WorldCorners();
  // Under rotation or negative scale corner 0 need not be the lowest, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
