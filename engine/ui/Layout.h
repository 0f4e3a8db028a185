#pragma once
// Automatic layout: horizontal and vertical layout groups, layout elements that state an element's
// sizes, and fit-to-content parts that size an element to what it holds.
//
// Canvases lay out their whole tree in every update, so layout is never stale by more than a frame;
// RebuildLayoutNow does it now, for code that reads positions at once.
// Sizes per axis are a minimum, a preferred and a flexible size (the share of space left over).
// They come from a LayoutElement's set values, else a layout group's children, else a graphic
// (a label's text, an image's sprite).
//
// The settings below are plain fields, set while an element is built; a canvas that has settled
// looks at its tree again only where something marked a change, so code that changes one later
// calls MarkTreeChanged() on the component.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

/// Where children sit in a group's space left over: upper/middle/lower, then left/center/right.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const Padding&) const = default;
};

/// Overrides an element's sizes where a value is >= 0; `ignoreLayout` takes it out of its group.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

/// The one-axis group of children, in a row (horizontal) or a column (vertical, from the top).
class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool childControlWidth = true, childControlHeight = true;
  bool childScaleWidth = false, childScaleHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

  virtual bool IsVertical() const = 0;
  /// The sizes the group needs on an axis for its children.
  LayoutSizes Sizes(UiRect& self, int axis);
  /// Places and sizes the children in the group's current rectangle.
  void Arrange(UiRect& self);
  /// Copies the settings (all but the axis) from another group.
  void CopySettings(const LayoutGroup& o);
  /// Places and sizes the children on one axis (0 horizontal, 1 vertical).
  void ArrangeAxis(UiRect& self, int axis);
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  bool IsVertical() const override { return false; }
};
class VerticalLayoutGroup : public LayoutGroup {
 public:
  bool IsVertical() const override { return true; }
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own element to its minimum or preferred size on each axis.
class FitToContent : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

/// Lays out `root` and everything under it now: fit-to-content parts, rectangles, groups.
void RebuildLayoutNow(UiRect& root);
/// An element's sizes on an axis (0 horizontal, 1 vertical).
LayoutSizes LayoutSizesOf(UiRect& rect, int axis);

}  // namespace engine
