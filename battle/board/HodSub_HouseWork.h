#pragma once
// What every working sub-phase of a house shares: in play, its collider solid and its object on
// its side's house layer from Enter on, and the house it belongs to.
#include "framework/flow/HodSub.h"

namespace zonehold {

class House;

class HodSub_HouseWork : public HodSub {
 public:
  bool first = false;  // editor data

  bool isFirst() const override { return first; }
  bool IsGame() const override { return true; }
  void Init(GameSubject& gameSubject1) override;
  void Enter() override;
  void Exit() override {}
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}

 protected:
  explicit HodSub_HouseWork(bool isMy1) : isMy(isMy1) {}
  House* house = nullptr;
  bool isMy;
};

}  // namespace zonehold
