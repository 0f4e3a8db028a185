#pragma once
// The rectangle of a UI element, on top of the object's Transform.
//
// An element's rectangle is placed in its parent's rectangle by anchors (fractions of the parent's
// size, min and max per axis), a pivot (the fraction of its own size that stays put), an anchored
// position (the pivot's offset from the anchor reference point) and a size delta (its size minus
// the distance between the anchors). The result is written to the Transform's local position (the
// pivot, relative to the parent's pivot), so Transform::Position() of an element on a screen-overlay
// canvas is its screen position in pixels, and rotation and scale come from the Transform as usual.
// A UiRect without a UiRect above it (a canvas) takes its size delta as its size and
// leaves its Transform alone.
//
// Setters apply at once: the local position, and the children when this size or pivot changed.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"

namespace engine {

class Canvas;
class UiGroup;
class FitToContent;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Selectable;

/// The UI components on one object, found once and found again whenever the object's component
/// list changes (checked by the components' handle ids, so a freed component is never used).
struct UiParts {
  std::vector<Graphic*> graphics;
  std::vector<UiGroup*> groups;
  std::vector<Selectable*> selectables;
  std::vector<LayoutGroup*> layoutGroups;
  LayoutElement* layoutElement = nullptr;
  FitToContent* fitter = nullptr;
  RectMask* mask = nullptr;
  Canvas* canvas = nullptr;
  /// The first enabled layout group, or null.
  LayoutGroup* ActiveLayoutGroup() const;
};

/// A stretch of UI work in which no component is added or removed and no game code runs (a
/// canvas update, a layout rebuild): what is worked out about an element holds until it ends.
/// Scopes nest; the outermost one starts a new pass.
class UiPass {
 public:
  UiPass() {
    if (depth_++ == 0) ++current_;
  }
  ~UiPass() { --depth_; }
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;
  static bool Active() { return depth_ > 0; }
  static unsigned Current() { return current_; }
  /// The current pass number while a pass is open, else 0 (never a pass number).
  static unsigned Open() { return depth_ > 0 ? current_ : 0; }

 private:
  // Checked for every element several times a pass: kept inline. Per thread: a pass runs inside one
  // world's frame.
  static inline thread_local unsigned current_ = 0;
  static inline thread_local int depth_ = 0;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class UiRect : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  /// Moves the element so that its Transform's local (or world) position is `p`. Layout writes the
  /// local position from the anchored position, so a move made on the Transform alone is undone by
  /// the next layout pass; these change the anchored position by the same offset instead.
  void SetLocalPosition(Vec3 p);
  void SetPosition(Vec3 world);
  /// Fills the parent (anchors 0..1, no offsets).
  void Stretch();
  /// Sets the size on one axis keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// The lower-left corner's offset from the lower-left anchor, and the upper-right's from its.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  /// The rectangle in local space: relative to the pivot, so x = -width * pivot.x.
  RectF Rect() const { return rect_; }
  Vec2 Size() const { return {rect_.w, rect_.h}; }
  /// The corners in world space (screen pixels on an overlay canvas): bottom-left, top-left,
  /// top-right, bottom-right.
  std::array<Vec3, 4> WorldCorners() const;
  /// The axis-aligned bounds of the world corners' x and y.
  RectF WorldRect() const;

  /// Recomputes the rectangle and the local position from the parent's rectangle; with `deep`,
  /// also every child's (otherwise only when this size or pivot changed).
  void Apply(bool deep = false);
  UiRect* ParentRect() const;
  /// The UiRect of an object, or null.
  static UiRect* Of(const Object& o);
  /// The UI components on this object.
  const UiParts& Parts() const {
    unsigned pass = UiPass::Open();
    return pass && partsPass_ == pass ? parts_ : RefreshParts(pass);
  }

  /// Layout's per-pass memo of this element's sizes and laid-out children (see Layout.cpp).
  struct SizeMemo {
    unsigned pass = 0;
    float min = 0, preferred = 0, flexible = 0;
  };
  SizeMemo sizeMemo[2];
  /// Where its subtree's graphics lie in its canvas's list of graphics at the last update: entries
  /// [drawnFirst, drawnEnd) (see Canvas).
  size_t drawnFirst = 0, drawnEnd = 0;
  unsigned childrenPass = 0;
  std::vector<UiRect*> layoutChildren;
  /// The UiRects of the active children, in order (held for the current pass).
  const std::vector<UiRect*>& ActiveChildren() {
    unsigned pass = UiPass::Open();
    return pass && activeChildrenPass_ == pass ? activeChildren_ : RefreshActiveChildren(pass);
  }

  void OnCreate() override { Apply(); }

 private:
  // Counts a change of settings, rectangle or laid-out position in the world (Runtime::RectChangeCount).
  void NoteChange();
  void Changed() {
    NoteChange();
    Apply();
  }
  void ApplyChildren(bool deep);
  const UiParts& RefreshParts(unsigned pass) const;
  const std::vector<UiRect*>& RefreshActiveChildren(unsigned pass);

  mutable UiParts parts_;
  mutable unsigned partsPass_ = 0;
  unsigned activeChildrenPass_ = 0;
  std::vector<UiRect*> activeChildren_;
  mutable std::vector<HandleId> partsKey_;
  mutable Transform* parentTransform_ = nullptr;
  mutable Handle<UiRect> parentRect_;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
  RectF rect_{-50, -50, 100, 100};
};

/// Moves an object to a local (or world) position: a UI element through its anchored position (see
/// UiRect::SetLocalPosition), anything else on its Transform.
void MoveLocal(Object& o, Vec3 local);
void MoveWorld(Object& o, Vec3 world);

}  // namespace engine
