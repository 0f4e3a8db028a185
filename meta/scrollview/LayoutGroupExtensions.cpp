#include "meta/scrollview/LayoutGroupExtensions.h"

#include <stdexcept>

#include "engine/core/Object.h"

namespace zonehold {

using namespace engine;

namespace {

template <class To>
To* Switch(LayoutGroup& from) {
  Object& o = from.object();
  // The old group is switched off at once, so the new one is the object's active group from now,
  // although the old one is freed only at the end of the frame.
  from.DestroyAndDisable();
  To& to = o.AddComponent<To>();
  to.CopySettings(from);
  return &to;
}

}  // namespace

HorizontalLayoutGroup* LayoutGroupExtensions::SwitchToHorizontalLayoutGroup(VerticalLayoutGroup* verticalLayoutGroup) {
  if (!verticalLayoutGroup) throw std::invalid_argument("verticalLayoutGroup");
  return Switch<HorizontalLayoutGroup>(*verticalLayoutGroup);
}

VerticalLayoutGroup* LayoutGroupExtensions::SwitchToVerticalLayoutGroup(HorizontalLayoutGroup* horizontalLayoutGroup) {
  if (!horizontalLayoutGroup) throw std::invalid_argument("horizontalLayoutGroup");
  return Switch<VerticalLayoutGroup>(*horizontalLayoutGroup);
}

LayoutGroup* LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(LayoutGroup* group) {
  if (auto* h = dynamic_cast<HorizontalLayoutGroup*>(group)) return SwitchToVerticalLayoutGroup(h);
  if (auto* v = dynamic_cast<VerticalLayoutGroup*>(group)) return SwitchToHorizontalLayoutGroup(v);
  throw std::logic_error(
      "The SwitchBetweenHorizontalAndVerticalLayoutGroup method only works with Horizontal and Vertical layout groups.");
}

}  // namespace zonehold
