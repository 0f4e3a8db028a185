#pragma once
// The scene-state stack and the dispatcher of a scene's per-frame work. Each frame, physics step
// and late update it walks the stack from the top down and notifies the states' lists:
//   frame:  every state gets OnUpdate until the first state whose UpdateParentState is false
//           (that state included); the states below it get OnUpdateDuringPause instead. Then the
//           rare tick: every 0.1 s of frame time gathered (one tick a frame at most, the rest kept)
//           OnRareUpdate(0.1) walks down like the fixed and late walks.
//   fixed, late, rare: from the top, stopping after the first state whose UpdateParentState is
//           false; the states below get nothing.
// Re-entrancy: pushes, pops and GoTop made during a walk change the stack only; every walk reads
// the cached copy, refreshed when a walk begins after a change (then the new top becomes topmost
// before the old one resigns, and every state is told its order from the bottom). A walk begun
// from inside another walk reads the same cached copy unrefreshed. A state whose object has been
// freed is dropped from the stack when the next walk begins.
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

class SceneStateManager : public AbstractService<ISceneStateManager>, public ISceneStateManager {
 public:
  SceneStateManager();

  /// Editor data: pushed at start in list order (the first becomes the bottom).
  std::vector<engine::Handle<SceneState>> InitialStates;

  ISceneState* CurrentState() const override { return currentState.Get(); }
  void Push(ISceneState& state) override;
  void Push(ISceneState& state, int n) override;
  void Pop(ISceneState& state) override;
  void GoTop(ISceneState& state) override;

  /// The stack from the bottom up (live states only).
  std::vector<ISceneState*> States() const;
  /// The rare-update accumulator in seconds.
  float NowRare() const { return nowRare; }
  static constexpr float maxRare = 0.1f;

  /// One frame's dispatch: the update walk, then the rare tick.
  void DispatchUpdate(float timeDelta);
  void DispatchFixedUpdate();
  void DispatchLateUpdate(float timeDelta);

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 protected:
  void OnStart() override;

 private:
  struct Entry {
    TrackedRef<ISceneState> state;
    ISceneStateInternal* internal = nullptr;
  };
  class WalkScope;
  static Entry MakeEntry(ISceneState& state);
  int IndexOf(ISceneState& state) const;
  void MarkChanged() { statesListChanged = true; }
  void BeginWalk();
  void DropFreedStates();
  void Refresh();

  std::vector<Entry> states;
  std::vector<Entry> statesCache;
  bool statesListChanged = false;
  TrackedRef<ISceneState> currentState;
  ISceneStateInternal* currentInternal = nullptr;
  float nowRare = 0;
  int walkDepth = 0;
};

}  // namespace zonehold
