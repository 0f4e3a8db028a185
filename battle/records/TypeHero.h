#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of arena heroes.
enum class TypeHero : int32_t { not_ = 0, Simple_Sword = 11, Simple_Archer = 12, Epic_Sword = 51, Epic_Archer = 52 };

}  // namespace zonehold
