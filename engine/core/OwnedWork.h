#pragma once
// What runs on behalf of an object (its tasks, tweens, sequences and delayed calls), stopped on
// request while the object lives on: a pool stops it when an object goes back. The task services
// bind one in the project container.
#include "engine/core/Handle.h"

namespace engine {

class IOwnedWork {
 public:
  virtual ~IOwnedWork() = default;
  /// Silently stops everything owned by `owner` or aimed at it (an object or a component).
  virtual void StopOwnedBy(HandleId owner) = 0;
};

}  // namespace engine
