/*
 * Computes a content position from the negated sum of the viewport's and a child's local
 * positions.
 */
#include "meta/scrollview/ScrollViewExtensions.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace zonehold {

using namespace engine;

namespace {
Vec2 LocalXY(const UiRect* r) {
  // A missing rectangle counts as the origin.
  if (!r) return {};
  Vec3 p = r->transform().LocalPosition();
  return {p.x, p.y};
}
}  // namespace

Vec2 ScrollViewExtensions::GetSnapToPositionToBringChildIntoView(ScrollView& view, UiRect& child) {
  // Must come before the child's position is read, as a pending layout could still move it.
  view.object().NearestContainer().Resolve<EventSystem>().UpdateCanvases();
  return GetSnapToPositionToBringChildIntoView(view, LocalXY(&child));
}

Vec2 ScrollViewExtensions::GetSnapToPositionToBringChildIntoView(ScrollView& view, Vec2 childLocalPosition) {
  Vec2 viewport = LocalXY(view.Viewport());
  // Viewport (0, -20) and child (150, -300) give (-150, 320).
  return {-(viewport.x + childLocalPosition.x), -(viewport.y + childLocalPosition.y)};
}

}  // namespace zonehold
