#pragma once
// Where to put a plain scroll view's content so that a child of it comes into view.
#include "engine/core/Math.h"

namespace engine {
class ScrollView;
class UiRect;
}  // namespace engine

namespace zonehold {

struct ScrollViewExtensions {
  /// Brings every canvas's layout up to date, then gives -(viewport's local position + child's
  /// local position); the caller puts the content there.
  static engine::Vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollView& view, engine::UiRect& child);
  /// The same for a given local position of the child.
  static engine::Vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollView& view, engine::Vec2 childLocalPosition);
};

}  // namespace zonehold
