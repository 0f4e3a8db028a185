#pragma once
#include "engine/core/Object.h"
#include "engine/core/StateHash.h"
#include "engine/render/PathRenderer.h"
#include "framework/pools/OnePoolElem.h"

namespace zonehold {

/// A pool element with a trail among its children; the trail is cleared when handed back.
// An effect: looks only, so its object stays out of the world's state hash.
class TrailPoolElem : public OnePoolElem, public engine::ILooksOnly {
 public:
  float time = 0;  // kept from the editor; nothing reads it
  void Init() override { myTrailRenderer = object().FindInChildren<engine::PathRenderer>(true); }
  void OnHide() override {
    if (myTrailRenderer) myTrailRenderer->SetPoints({});
  }

  engine::PathRenderer* myTrailRenderer = nullptr;
};

}  // namespace zonehold
