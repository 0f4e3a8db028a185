#pragma once
// Whether this world's boot step has run. It belongs to the world (the runtime's persistent scene,
// bound in the project container): false when a world starts, set by its boot step, so two worlds
// of one process never share it.
#include "engine/core/Runtime.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

class ProgramInit : public AbstractService<ProgramInit> {
 public:
  bool PROGRAM_isInit = false;

  /// The flag of `runtime`'s world, made (false) on first use.
  static ProgramInit& Of(engine::Runtime& runtime) {
    if (auto* p = runtime.projectContainer().TryResolve<ProgramInit>()) return *p;
    return runtime.PersistentScene().CreateObject("ProgramInit").AddComponent<ProgramInit>();
  }
};

}  // namespace zonehold
