#pragma once
// A pool element with a line (a two-point path) among its children.
#include "engine/core/Object.h"
#include "engine/core/StateHash.h"
#include "engine/render/PathRenderer.h"
#include "framework/pools/OnePoolElem.h"

namespace zonehold {

// An effect: looks only, so its object stays out of the world's state hash.
class LinePoolElem : public OnePoolElem, public engine::ILooksOnly {
 public:
  void Init() override { myLineRenderer = object().FindInChildren<engine::PathRenderer>(true); }
  /// Sets the line's two points in world space.
  void Set_line(engine::Vec3 pos1, engine::Vec3 pos2) {
    if (myLineRenderer) myLineRenderer->SetPoints({pos1, pos2});
  }

  engine::PathRenderer* myLineRenderer = nullptr;
};

}  // namespace zonehold
