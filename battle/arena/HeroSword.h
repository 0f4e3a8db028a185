#pragma once
#include "battle/arena/Hero.h"

namespace zonehold {

/// A swordsman hero: strikes in contact.
class HeroSword : public Hero {};

}  // namespace zonehold
