#pragma once
#include <string>

#include "kits/pooled/TypeEffect.h"

namespace zonehold {

/// One row of the effect installer's table: a kind, its template and its pool's size.
struct EffectSablon {
  TypeEffect typeEffect = TypeEffect::DropWater;
  std::string prefabEffect;
  int poolSize = 10;
};

}  // namespace zonehold
