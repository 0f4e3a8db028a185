#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of houses; also the key of the house tables.
enum class TypeHouse : int32_t { not_ = 0, Base = 1, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 };

}  // namespace zonehold
