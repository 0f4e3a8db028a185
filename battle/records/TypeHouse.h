#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of houses; also the key of the house tables.
enum class TypeHouse : int32_t { not_ = 0, Base = 1, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 };

/// Every kind a house table's row may have (`not_` is none).
inline constexpr TypeHouse kEveryTypeHouse[] = {TypeHouse::Base, TypeHouse::Sklad, TypeHouse::Tower, TypeHouse::Barrack,
                                                TypeHouse::Beacon};

}  // namespace zonehold
