#pragma once
// The live-play scene state (HodManager.mainSceneState), pushed and popped by the build and arena
// phases; a manager without one pushes nothing.
#include "framework/flow/HodManager.h"
#include "framework/flow/ISceneStateManager.h"

namespace zonehold {

struct MainSceneState {
  static void Push(HodManager& m, ISceneStateManager& stack) {
    if (SceneState* s = m.mainSceneState.Get()) stack.Push(*s);
  }
  static void Pop(HodManager& m, ISceneStateManager& stack) {
    if (SceneState* s = m.mainSceneState.Get()) stack.Pop(*s);
  }
};

}  // namespace zonehold
