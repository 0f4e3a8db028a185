#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of resources.
enum class TypeRes : int32_t { not_ = 0, Wood = 10, Stone = 11, Food = 12, Gold = 13, Silk = 14 };

}  // namespace zonehold
