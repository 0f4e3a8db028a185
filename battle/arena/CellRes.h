#pragma once
#include "engine/core/Object.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

/// An editor marker of a cell's cost looks; no rule reads it.
class CellRes : public AbstractBehaviour {
 public:
  engine::Object* gobWood = nullptr;
  engine::Object* gobStone = nullptr;
  engine::Object* txtPrice = nullptr;
};

}  // namespace zonehold
