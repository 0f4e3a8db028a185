#pragma once
// The territory service as the houses reach it: a house claims its zone when it starts working and
// gives it back when it stops; a placement asks whether a point lies in a side's territory. Until
// the territory geometry is built, the whole map counts as every side's territory and claims are
// only counted; the territory work fills these in.
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

class House;

class ZonaMM : public AbstractService<ZonaMM> {
 public:
  virtual void Add_Zona(House& house, bool isMy);
  virtual void Minus_Zona(House& house, bool isMy);
  virtual bool IS_pointInZona_my(engine::Vec2 posMir) const;
  virtual bool IS_pointInZona_enemy(engine::Vec2 posMir) const;
  /// Whether the circle of `radius` around `posMir` touches the side's territory.
  virtual bool IS_RadiusInSide_my(engine::Vec2 posMir, float radius) const;
  virtual bool IS_RadiusInSide_enemy(engine::Vec2 posMir, float radius) const;

  /// Zones claimed and not given back, per side.
  int CountZona(bool isMy) const { return isMy ? countMy_ : countEnemy_; }

 private:
  int countMy_ = 0, countEnemy_ = 0;
};

}  // namespace zonehold
