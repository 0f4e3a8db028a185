#pragma once
#include <cstdint>

namespace zonehold {

/// The menu's tabs.
enum class TypeMetaVkladka : int32_t { not_ = 0, Shop = 1, Cards = 2, Battle = 3, Events = 4, Collect = 5, Ranks = 6, Base = 7 };

}  // namespace zonehold
