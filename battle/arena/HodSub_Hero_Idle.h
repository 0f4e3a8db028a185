#pragma once
// A hero standing on its cell: kinematic, a trigger, idling, turned to its start angle.
#include "framework/flow/HodSub.h"

namespace zonehold {

class HodSub_Hero_Idle : public HodSub {
 public:
  bool first = false;
  bool isFirst() const override { return first; }
  bool IsGame() const override { return false; }
  void Enter() override;
  void Exit() override {}
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}
};

}  // namespace zonehold
