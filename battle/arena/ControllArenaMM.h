#pragma once
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/physics2d/Physics2D.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

/// The arena's touch control: on during the arena phase; a tap does nothing yet.
class ControllArenaMM : public AbstractService<ControllArenaMM> {
 public:
  bool isControll = false;
  uint32_t Mask_CellOne = 0;
  void Init() {
    if (auto* physics = engine::Physics2D::Find(runtime())) Mask_CellOne = physics->Mask({"CellOne"});
  }
  void WORK_SERVICE_StartArena() { isControll = true; }
  void WORK_SERVICE_FinishArena() { isControll = false; }
};

}  // namespace zonehold
