#pragma once
// Swaps a content's one-axis layout group for one of the other axis, keeping its settings.
#include "engine/ui/Layout.h"

namespace zonehold {

struct LayoutGroupExtensions {
  /// Replaces `verticalLayoutGroup` by a horizontal group with the same settings; throws
  /// std::invalid_argument naming the parameter when it is null.
  static engine::HorizontalLayoutGroup* SwitchToHorizontalLayoutGroup(engine::VerticalLayoutGroup* verticalLayoutGroup);
  /// Replaces `horizontalLayoutGroup` by a vertical group with the same settings; throws
  /// std::invalid_argument naming the parameter when it is null.
  static engine::VerticalLayoutGroup* SwitchToVerticalLayoutGroup(engine::HorizontalLayoutGroup* horizontalLayoutGroup);
  /// A horizontal group becomes vertical and a vertical one horizontal; anything else, null
  /// included, throws std::logic_error.
  static engine::LayoutGroup* SwitchBetweenHorizontalAndVerticalLayoutGroup(engine::LayoutGroup* group);
};

}  // namespace zonehold
