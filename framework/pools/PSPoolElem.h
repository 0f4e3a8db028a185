#pragma once
// A pool element with particle bursts: shown, it plays every burst in its hierarchy, then hands
// itself back `timeHide` seconds (real time) later.
#include <vector>

#include "engine/render/ParticleBurst.h"
#include "framework/pools/TimePoolElem.h"

namespace zonehold {

class PSPoolElem : public TimePoolElem {
 public:
  void Init() override { PS = object().FindAllInChildren<engine::ParticleBurst>(true); }
  void OnShow() override {
    for (auto* ps : PS) ps->Play();
    TimePoolElem::OnShow();
  }

  std::vector<engine::ParticleBurst*> PS;
};

}  // namespace zonehold
