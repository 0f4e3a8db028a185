#pragma once
// The kinds that own a stat table. Every house, unit and hero carries its kind, set on its template.
#include <cstdint>
#include <string>

namespace zonehold {

enum class TypeStats : int32_t {
  not_ = 0,
  Unit_Sword = 51,
  Unit_Worker = 52,
  House_base = 100,
  House_sklad = 101,
  House_barrack = 102,
  House_beacon = 103,
  House_tower = 104,
  Hero_sword = 201,
  Hero_archer = 202,
  HeroHorse_sword = 203,
  HeroHorse_archer = 204,
};

/// Every kind, in ascending order (`not_` first).
inline constexpr TypeStats kEveryTypeStats[] = {
    TypeStats::not_,          TypeStats::Unit_Sword,    TypeStats::Unit_Worker,     TypeStats::House_base,
    TypeStats::House_sklad,   TypeStats::House_barrack, TypeStats::House_beacon,    TypeStats::House_tower,
    TypeStats::Hero_sword,    TypeStats::Hero_archer,   TypeStats::HeroHorse_sword, TypeStats::HeroHorse_archer,
};

/// "House_tower (104)"; an unknown number reads "kind 7".
std::string Describe(TypeStats typeStats);

}  // namespace zonehold
