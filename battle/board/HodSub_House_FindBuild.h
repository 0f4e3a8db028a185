#pragma once
// The placing sub-phase of a house: out of play, its collider a trigger on the layer "Default",
// the house's placing looks shown while it lasts.
#include "framework/flow/HodSub.h"

namespace zonehold {

class HodSub_House_FindBuild : public HodSub {
 public:
  bool first = false;  // editor data
  bool isFirst() const override { return first; }
  bool IsGame() const override { return false; }
  void Enter() override;
  void Exit() override;
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}
};

}  // namespace zonehold
