#pragma once
#include "engine/core/Math.h"

namespace zonehold {

/// A target block of a level.
class IFigur {
 public:
  virtual ~IFigur() = default;
  virtual int LevelFigur() const = 0;
  virtual void RegistationFigur() = 0;
  virtual engine::Vec3 GetPos() const = 0;
  virtual void Dispose() = 0;
};

}  // namespace zonehold
