#pragma once
// Kinds of pooled objects.

namespace zonehold {

enum class TypePool {
  not_ = 0,
  PX_attak = 21,     // hit effect of a hero's or soldier's blow
  PX_openCell = 23,  // effect of an arena cell opening
  FX_StarBoom = 24,  // death effect of a hero or unit
  PX_BigBoom = 25,   // death effect of a house
  icon_Food = 101,
  icon_Wood = 102,
  icon_Stone = 103,
  icon_Gold = 104,
  icon_Silk = 105,
  arrow1 = 201,      // a tower's arrow
  arrow2 = 202,      // a tower's arrow
  arrow1_1 = 203,    // an archer hero's arrow
};

/// Every kind a pooled prototype may have: all but `not_`.
inline constexpr TypePool kEveryPooledKind[] = {
    TypePool::PX_attak,  TypePool::PX_openCell, TypePool::FX_StarBoom, TypePool::PX_BigBoom, TypePool::icon_Food,
    TypePool::icon_Wood, TypePool::icon_Stone,  TypePool::icon_Gold,   TypePool::icon_Silk,  TypePool::arrow1,
    TypePool::arrow2,    TypePool::arrow1_1,
};

/// The arrows, whose prototypes tables/arrows.json gives (the other kinds' come from the board's
/// and the arena's templates).
inline constexpr bool IsArrowKind(TypePool kind) {
  return kind == TypePool::arrow1 || kind == TypePool::arrow2 || kind == TypePool::arrow1_1;
}

/// The effects: a copy shown hands itself back when its `timeHide` is up, and its user never does.
/// Arrows and icons go back when their users are done with them.
inline constexpr TypePool kTimedEffectKinds[] = {TypePool::PX_attak, TypePool::PX_openCell, TypePool::FX_StarBoom,
                                                 TypePool::PX_BigBoom};
inline constexpr bool IsTimedEffect(TypePool kind) {
  for (TypePool k : kTimedEffectKinds)
    if (k == kind) return true;
  return false;
}

}  // namespace zonehold
