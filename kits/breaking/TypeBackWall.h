#pragma once
#include <cstdint>

namespace zonehold {

/// The inner shell of a piece: none, a reversed copy of the surface in place, or a reversed copy
/// inset by the wall width and joined to the surface by side walls along the cut.
enum class TypeBackWall : int32_t { not_ = 0, thin = 10, fat = 20 };

}  // namespace zonehold
