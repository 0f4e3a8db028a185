#pragma once
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

/// Marks the arena's place in the world; the arena camera follows its transform.
class ArenaMir : public AbstractBehaviour {};

}  // namespace zonehold
