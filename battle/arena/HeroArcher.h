#pragma once
#include "battle/arena/Hero.h"

namespace zonehold {

/// An archer hero: shoots from a short distance.
class HeroArcher : public Hero {};

}  // namespace zonehold
