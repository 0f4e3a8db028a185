#pragma once
// A foot soldier made by a barracks.
#include "battle/units/Unit.h"

namespace zonehold {

class Unit_Soldat : public Unit {};

}  // namespace zonehold
