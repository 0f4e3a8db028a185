/*
 * Works out how large each UI element wants to be on one axis and places the children of layout
 * groups to match. Sizes flow bottom-up: LayoutSizesOf asks a group for its Sizes, which asks the
 * same of its children. Positions flow top-down: ArrangeTree settles an element, lets its group
 * place the children, then descends. Both directions share the child lists and size memos kept on
 * each UiRect, which are reused only while a UiPass is open. RebuildLayoutNow opens the pass and
 * sweeps the width before the height.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

template <class T>
T* Live(T* c) {
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// A rebuild runs in one UI pass; within it each element's sizes per axis and its laid-out children
// are worked out once. Sizes asked for outside a pass are always worked out afresh.
const std::vector<UiRect*>& LayoutChildren(UiRect& self) {
  // The list belongs to the element and is returned by reference. Outside a pass, a second call
  // for the same element clears and refills it, so that call must not happen while a loop walks
  // the list.
  std::vector<UiRect*>& out = self.layoutChildren;
  unsigned pass = UiPass::Open();
  if (pass && self.childrenPass == pass) return out;
  self.childrenPass = pass;
  out.clear();
  for (UiRect* r : self.ActiveChildren()) {
    // An inactive or disabled LayoutElement does not take its element out of the group.
    if (auto* e = Live(r->Parts().layoutElement); e && e->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

}  // namespace

LayoutSizes LayoutSizesOf(UiRect& rect, int axis) {
  auto& memo = rect.sizeMemo[axis];
  unsigned pass = UiPass::Open();
  if (pass && memo.pass == pass) return {memo.min, memo.preferred, memo.flexible};
  const UiParts& parts = rect.Parts();
  LayoutSizes s;
  // A live group decides alone and the element's graphics are not asked. Without one, the largest
  // graphic sets the preferred size, while minimum and flexible stay 0.
  if (auto* g = parts.ActiveLayoutGroup()) {
    s = g->Sizes(rect, axis);
  } else {
    for (Graphic* gr : parts.graphics)
      if (gr->IsActiveAndEnabled()) s.preferred = std::max(s.preferred, Get(gr->PreferredSize(), axis));
  }
  if (auto* e = Live(parts.layoutElement)) {
    float mn = axis == 0 ? e->minWidth : e->minHeight;
    float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // Each value overrides on its own. With minWidth 100, preferredWidth -1 and a graphic 60 wide,
    // the minimum becomes 100 and the preferred size is then raised from 60 to 100.
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  s.preferred = std::max(s.preferred, s.min);
  if (pass) memo = {pass, s.min, s.preferred, s.flexible};
  return s;
}

// Assigns the fields and marks no change, so copying into a settled tree needs MarkTreeChanged()
// from the caller. A setting added to the class needs its own line here.
void LayoutGroup::CopySettings(const LayoutGroup& o) {
  padding = o.padding;
  spacing = o.spacing;
  childAlignment = o.childAlignment;
  childControlWidth = o.childControlWidth;
  childControlHeight = o.childControlHeight;
  childScaleWidth = o.childScaleWidth;
  childScaleHeight = o.childScaleHeight;
  childForceExpandWidth = o.childForceExpandWidth;
  childForceExpandHeight = o.childForceExpandHeight;
}

namespace {

struct ChildSizes {
  float min, preferred, flexible, scale;
};

ChildSizes ChildSizesOf(const LayoutGroup& g, UiRect& child, int axis) {
  bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  bool useScale = axis == 0 ? g.childScaleWidth : g.childScaleHeight;
  ChildSizes c{};
  // A child the group does not control counts at its present size, so its minimum and preferred
  // size are equal and it cannot be squeezed.
  if (!control) {
    c.min = c.preferred = Get(child.Size(), axis);
    c.flexible = 0;
  } else {
    LayoutSizes s = LayoutSizesOf(child, axis);
    c.min = s.min;
    c.preferred = s.preferred;
    c.flexible = s.flexible;
  }
  if (expand) c.flexible = std::max(c.flexible, 1.0f);
  Vec3 ls = child.transform().LocalScale();
  c.scale = useScale ? (axis == 0 ? ls.x : ls.y) : 1;
  return c;
}

}  // namespace

LayoutSizes LayoutGroup::Sizes(UiRect& self, int axis) {
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // True when the axis asked for is the one the children are lined up on. Sizes add up along it;
  // across it the largest child counts.
  bool along = (axis == 1) == IsVertical();
  LayoutSizes t{pad, pad, 0};
  const auto& children = LayoutChildren(self);
  for (UiRect* ch : children) {
    ChildSizes c = ChildSizesOf(*this, *ch, axis);
    if (along) {
      t.min += c.min * c.scale + spacing;
      t.preferred += c.preferred * c.scale + spacing;
      t.flexible += c.flexible;
    } else {
      t.min = std::max(t.min, c.min * c.scale + pad);
      t.preferred = std::max(t.preferred, c.preferred * c.scale + pad);
      t.flexible = std::max(t.flexible, c.flexible);
    }
  }
  // The loop adds spacing after every child, one too many. With 20 of padding, spacing 5 and
  // children of 40 and 60, the sum runs 20, 65, 130 and ends at 125.
  if (along && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.preferred, t.min);
  return t;
}

void LayoutGroup::Arrange(UiRect& self) {
  ArrangeAxis(self, 0);
  ArrangeAxis(self, 1);
}

// Reads the group's current size, so that must be settled first. Only direct children are placed.
void LayoutGroup::ArrangeAxis(UiRect& self, int axis) {
  float size = Get(self.Size(), axis);
  float padStart = axis == 0 ? padding.left : padding.top;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  int a = static_cast<int>(childAlignment);
  // The enum runs row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across and
  // 7 / 3 = 2 gives 1 down.
  float alignment = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;  // vertical: 0 is the top
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool along = (axis == 1) == IsVertical();
  // `required` excludes the padding. In a size of 200 with 10 of padding on both sides, a centred
  // 80 starts at 10 + (200 - 100) * 0.5 = 60.
  auto startOffset = [&](float required) { return padStart + (size - (required + pad)) * alignment; };

  // Children are placed from the group's top-left corner: anchors there, position per axis.
  auto place = [&](UiRect& ch, float pos, float childSize, float scale, bool setSize) {
    Vec2 aMin = ch.AnchorMin(), aMax = ch.AnchorMax();
    Set(aMin, axis, axis == 0 ? 0.0f : 1.0f);
    Set(aMax, axis, axis == 0 ? 0.0f : 1.0f);
    // Here and below, a setter is called only when its value differs, so arranging a settled group
    // writes nothing.
    if (aMin != ch.AnchorMin() || aMax != ch.AnchorMax()) ch.SetAnchors(aMin, aMax);
    if (setSize) {
      Vec2 sd = ch.SizeDelta();
      Set(sd, axis, childSize);
      if (sd != ch.SizeDelta()) ch.SetSizeDelta(sd);
    } else {
      // The caller passes 0 for a child that keeps its own size; the pivot offset below needs the
      // real one.
      childSize = Get(ch.Size(), axis);
    }
    Vec2 ap = ch.AnchoredPosition();
    float pivot = Get(ch.Pivot(), axis);
    // Positions count down from the top while y points up, hence the minus signs. At 10 from the
    // top, a child 40 high with pivot 0.5 and scale 1 lands at -10 - 20 = -30.
    Set(ap, axis, axis == 0 ? pos + childSize * pivot * scale : -pos - childSize * (1 - pivot) * scale);
    if (ap != ch.AnchoredPosition()) ch.SetAnchoredPosition(ap);
  };

  const auto& children = LayoutChildren(self);
  if (!along) {
    float inner = size - pad;
    for (UiRect* ch : children) {
      ChildSizes c = ChildSizesOf(*this, *ch, axis);
      // With 180 inside the padding, a child of minimum 50 and preferred 120 gets 120, or the full
      // 180 if it is flexible. The inner max keeps the upper bound from falling below the lower
      // one, which std::clamp requires.
      float required = std::clamp(inner, c.min, c.flexible > 0 ? std::max(c.min, size) : c.preferred);
      float start = startOffset(required * c.scale);
      if (control) {
        place(*ch, start, required, c.scale, true);
      } else {
        float offset = (required - Get(ch->Size(), axis)) * alignment;
        place(*ch, start + offset * c.scale, 0, c.scale, false);
      }
    }
    return;
  }
  LayoutSizes total = Sizes(self, axis);
  float pos = padStart;
  float flexMultiplier = 0;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // The total already contains the padding and startOffset adds it again, so it is taken off
    // here. Alignment moves the row only when no child is flexible; otherwise the children share
    // the surplus.
    if (total.flexible == 0) pos = startOffset(total.preferred - pad);
    else flexMultiplier = surplus / total.flexible;
  }
  // Shrinks all children in step between minimum and preferred. For totals of 100 and 200 in a
  // size of 150 it is 0.5, so a child of 40 to 100 gets 70. Equal totals would divide by zero and
  // use 1.
  float lerp = total.min != total.preferred ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f) : 1;
  for (UiRect* ch : children) {
    ChildSizes c = ChildSizesOf(*this, *ch, axis);
    float childSize = c.min + (c.preferred - c.min) * lerp + c.flexible * flexMultiplier;
    if (control) {
      place(*ch, pos, childSize, c.scale, true);
    } else {
      float offset = (childSize - Get(ch->Size(), axis)) * alignment;
      place(*ch, pos + offset * c.scale, 0, c.scale, false);
    }
    // Advances by the child's slot, not by its own size, so an uncontrolled child aligned inside a
    // wider slot does not pull the next one closer.
    pos += childSize * c.scale + spacing;
  }
}

namespace {

// One axis of a rebuild, top-down: the element's own size (a fitter), its rectangle, its children's
// places, then the children. Widths are all settled before heights are asked for, so a wrapped
// text's height follows its final width.
void ArrangeTree(UiRect& rect, int axis) {
  const UiParts& parts = rect.Parts();
  if (auto* f = Live(parts.fitter)) {
    FitMode m = axis == 0 ? f->horizontalFit : f->verticalFit;
    if (m != FitMode::Unconstrained) {
      // The fitter runs before the group, because the group divides up the size set here.
      LayoutSizes s = LayoutSizesOf(rect, axis);
      float want = m == FitMode::MinSize ? s.min : s.preferred;
      if (Get(rect.Size(), axis) != want) rect.SetSizeWithCurrentAnchors(static_cast<Axis>(axis), want);
    }
  }
  rect.Apply();
  if (auto* g = parts.ActiveLayoutGroup()) g->ArrangeAxis(rect, axis);
  // Walks all active children, including those with ignoreLayout, so their own subtrees are still
  // laid out.
  for (UiRect* r : rect.ActiveChildren()) ArrangeTree(*r, axis);
}

}  // namespace

void RebuildLayoutNow(UiRect& root) {
  // Stays open across both sweeps, so child lists gathered for the widths serve the heights too.
  UiPass pass;
  ArrangeTree(root, 0);
  ArrangeTree(root, 1);
}

}  // namespace engine
