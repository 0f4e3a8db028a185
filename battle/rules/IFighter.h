#pragma once
// What the combat service needs of a house, a unit or a hero: its stat kind, whether it is dead,
// the hit itself (the fighter owns its health and its death), and a hero's level.
#include "battle/rules/TypeStats.h"

namespace zonehold {

class IFighter {
 public:
  virtual ~IFighter() = default;
  virtual TypeStats Get_typeStats() const = 0;
  virtual bool IsDie() const = 0;
  /// Takes a hit; a dead fighter ignores it.
  virtual void MinusHealth(float damage) = 0;
  /// A hero's level (1 to 5); 1 for everything else.
  virtual int Get_lvlHero() const { return 1; }
};

}  // namespace zonehold
