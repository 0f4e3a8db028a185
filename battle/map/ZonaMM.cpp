#include "battle/map/ZonaMM.h"

namespace zonehold {

void ZonaMM::Add_Zona(House&, bool isMy) { ++(isMy ? countMy_ : countEnemy_); }
void ZonaMM::Minus_Zona(House&, bool isMy) { --(isMy ? countMy_ : countEnemy_); }
bool ZonaMM::IS_pointInZona_my(engine::Vec2) const { return true; }
bool ZonaMM::IS_pointInZona_enemy(engine::Vec2) const { return true; }
bool ZonaMM::IS_RadiusInSide_my(engine::Vec2, float) const { return true; }
bool ZonaMM::IS_RadiusInSide_enemy(engine::Vec2, float) const { return true; }

}  // namespace zonehold
