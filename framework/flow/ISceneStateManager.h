#pragma once
// The scene-state stack: the per-frame work of a scene is dispatched through it from the top down.
#include "framework/flow/ISceneState.h"

namespace zonehold {

class ISceneStateManager {
 public:
  virtual ~ISceneStateManager() = default;
  /// The state last told it is topmost, or null.
  virtual ISceneState* CurrentState() const = 0;
  /// Puts `state` on top (no duplicate test) and activates it at once; it becomes topmost at the
  /// next dispatch.
  virtual void Push(ISceneState& state) = 0;
  /// Inserts `state` at index `n` from the bottom and activates it; out_of_range for a bad `n`.
  virtual void Push(ISceneState& state, int n) = 0;
  /// Removes the first occurrence from the bottom, resigns topmost at once if it was current, and
  /// deactivates it (also when it was not in the stack).
  virtual void Pop(ISceneState& state) = 0;
  /// When `state` is in the stack: moves it to the top, the states above it each coming down one
  /// place in their order, and activates it; else nothing. (A swap with the top entry would put the
  /// old top where `state` stood, over whatever lay between them.)
  virtual void GoTop(ISceneState& state) = 0;
};

}  // namespace zonehold
