#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of arena heroes.
enum class TypeHero : int32_t { not_ = 0, Simple_Sword = 11, Simple_Archer = 12, Epic_Sword = 51, Epic_Archer = 52 };

/// Every kind a hero table's row may have (`not_` is none).
inline constexpr TypeHero kEveryTypeHero[] = {TypeHero::Simple_Sword, TypeHero::Simple_Archer, TypeHero::Epic_Sword,
                                              TypeHero::Epic_Archer};

}  // namespace zonehold
