/*
 * Keeps two lists: `states`, which pushes, pops and GoTop edit at once, and `statesCache`, which
 * the walks read. An edit raises statesListChanged, and the next outermost walk copies the list,
 * settles which state is topmost and hands out the sorting orders before it notifies anyone. The
 * engine's three callbacks feed the Dispatch methods, each of which opens a WalkScope and goes
 * from the last entry, the top, downwards.
 */
#include "framework/flow/SceneStateManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace zonehold {

// Marks a walk as open for its lifetime. Only the outermost one refreshes the cache, so the vector
// an outer loop is indexing is not replaced under it.
class SceneStateManager::WalkScope {
 public:
  explicit WalkScope(SceneStateManager& m) : m_(m) {
    // Counted first, so that a walk begun by an observer during the refresh does not refresh again.
    if (++m_.walkDepth > 1) return;
    // A constructor that throws gets no destructor call, so the depth is taken back here;
    // otherwise later walks would count as nested and never refresh.
    try {
      m_.BeginWalk();
    } catch (...) {
      --m_.walkDepth;
      throw;
    }
  }
  ~WalkScope() { --m_.walkDepth; }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  SceneStateManager& m_;
};

SceneStateManager::SceneStateManager() { WantCallbacks(kUpdate | kFixedUpdate | kLateUpdate); }

SceneStateManager::Entry SceneStateManager::MakeEntry(ISceneState& state) {
  // The internal side is null for a state that does not implement ISceneStateInternal; such a
  // state is still walked but gets no activation, topmost or order calls.
  return Entry{TrackedRef<ISceneState>(state), dynamic_cast<ISceneStateInternal*>(&state)};
}

int SceneStateManager::IndexOf(ISceneState& state) const {
  // Searches from the bottom and compares addresses, so it finds the lowest entry of the state.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].state.Raw() == &state) return static_cast<int>(i);
  return -1;
}

void SceneStateManager::OnStart() {
  AbstractService::OnStart();
  for (const engine::Handle<SceneState>& h : InitialStates) {
    if (SceneState* s = h.Get()) Push(*s);
    else engine::Log::Warning("{}: an initial scene state is missing; skipped", Path());
  }
}

void SceneStateManager::Push(ISceneState& state) {
  states.push_back(MakeEntry(state));
  MarkChanged();
  if (auto* in = dynamic_cast<ISceneStateInternal*>(&state)) in->InternalActivate();
}

void SceneStateManager::Push(ISceneState& state, int n) {
  // The index counts from the bottom: 0 puts the state under all others, and the stack's size puts
  // it on top.
  if (n < 0 || n > static_cast<int>(states.size()))
    throw std::out_of_range("SceneStateManager::Push: index " + std::to_string(n) + " outside a stack of " +
                            std::to_string(states.size()));
  states.insert(states.begin() + n, MakeEntry(state));
  MarkChanged();
  if (auto* in = dynamic_cast<ISceneStateInternal*>(&state)) in->InternalActivate();
}

void SceneStateManager::Pop(ISceneState& state) {
  MarkChanged();
  int i = IndexOf(state);
  if (i >= 0) states.erase(states.begin() + i);
  auto* in = dynamic_cast<ISceneStateInternal*>(&state);
  // The topmost state resigns at once instead of at the next refresh, and before it is
  // deactivated. CurrentState gives none until a refresh picks the new top.
  if (currentState.Get() == &state) {
    currentState.Reset();
    currentInternal = nullptr;
    if (in) in->InternalResignTopmost();
  }
  if (in) in->InternalDeactivate();
}

void SceneStateManager::GoTop(ISceneState& state) {
  int i = IndexOf(state);
  if (i < 0) return;
  MarkChanged();
  // Moves the one entry to the end and keeps the order of the rest: with A, B, C from the bottom,
  // GoTop(A) leaves B, C, A.
  std::rotate(states.begin() + i, states.begin() + i + 1, states.end());
  if (auto* in = dynamic_cast<ISceneStateInternal*>(&state)) in->InternalActivate();
}

std::vector<ISceneState*> SceneStateManager::States() const {
  std::vector<ISceneState*> out;
  for (const Entry& e : states)
    if (ISceneState* s = e.state.Get()) out.push_back(s);
  return out;
}

void SceneStateManager::BeginWalk() {
  DropFreedStates();
  if (statesListChanged) Refresh();
}

void SceneStateManager::DropFreedStates() {
  // Only the cached copy is read by walks, so checking it (and the current state) is enough to
  // notice a state freed since the last walk.
  bool gone = currentState.Raw() && !currentState.Get();
  for (const Entry& e : statesCache) gone = gone || !e.state.Get();
  if (!gone) return;
  size_t w = 0;
  // Packs the live entries towards the front, keeping their order.
  for (size_t r = 0; r < states.size(); ++r)
    if (states[r].state.Get()) states[w++] = states[r];
  // A state popped and then freed can linger in the cache alone; nothing is dropped from the stack
  // then, but the cache must still be rebuilt.
  if (w != states.size()) {
    engine::Log::Warning("{}: {} scene state(s) freed while on the stack were dropped", Path(), states.size() - w);
    states.resize(w);
  }
  // Forgetting the freed address keeps Refresh from taking a new state at the same address for the
  // one already topmost.
  if (currentState.Raw() && !currentState.Get()) {
    currentState.Reset();
    currentInternal = nullptr;
  }
  MarkChanged();
}

void SceneStateManager::Refresh() {
  // Cleared before any observer runs, so a push or pop made by one during this refresh raises it
  // again for the next outermost walk.
  statesListChanged = false;
  statesCache = states;
  if (!statesCache.empty()) {
    Entry& top = statesCache.back();
    if (top.state.Raw() != currentState.Raw()) {
      // Taken before the fields are overwritten, and null when the old top was freed, so a dead
      // state is not told to resign.
      ISceneStateInternal* previous = currentState.Get() ? currentInternal : nullptr;
      currentState = top.state;
      currentInternal = top.internal;
      if (top.internal) top.internal->InternalBecomeTopmost();  // the new top hears first
      if (previous) previous->InternalResignTopmost();
    }
  } else if (currentState.Raw()) {
    ISceneStateInternal* previous = currentState.Get() ? currentInternal : nullptr;
    currentState.Reset();
    currentInternal = nullptr;
    if (previous) previous->InternalResignTopmost();
  }
  int order = 0;
  for (Entry& e : statesCache) {
    if (e.internal) e.internal->InternalSetSortingOrder(order);
    ++order;
  }
}

void SceneStateManager::DispatchUpdate(float timeDelta) {
  {
    // The inner block closes this walk before the rare tick opens its own, so a push made by an
    // OnUpdate observer can already take effect in the rare walk of the same frame.
    WalkScope walk(*this);
    bool live = true;
    for (size_t i = statesCache.size(); i-- > 0;) {
      ISceneState& s = *statesCache[i].state.Raw();
      if (live) {
        for (IOnUpdate& o : s.OnUpdate().Enumerate()) o.Do(timeDelta);
      } else {
        for (IOnUpdateDuringPause& o : s.OnUpdateDuringPause().Enumerate()) o.Do(timeDelta);
      }
      // Read after the state's observers ran, so a change they make counts in this walk. With A,
      // B, C from the bottom and only B false, C and B get OnUpdate and A gets
      // OnUpdateDuringPause.
      live = live && s.UpdateParentState();
    }
  }
  nowRare += timeDelta;
  if (nowRare < maxRare) return;
  // A frame of 0.25 s from an empty accumulator gives one tick and keeps 0.15; a next frame of
  // 0.02 s reaches 0.17, ticks again and keeps 0.07.
  nowRare -= maxRare;  // one tick a frame; what piled up beyond it waits for later frames
  WalkScope walk(*this);
  for (size_t i = statesCache.size(); i-- > 0;) {
    ISceneState& s = *statesCache[i].state.Raw();
    for (IOnRareUpdate& o : s.OnRareUpdate().Enumerate()) o.Do(maxRare);
    if (!s.UpdateParentState()) break;
  }
}

void SceneStateManager::DispatchFixedUpdate() {
  WalkScope walk(*this);
  for (size_t i = statesCache.size(); i-- > 0;) {
    ISceneState& s = *statesCache[i].state.Raw();
    for (IOnFixedUpdate& o : s.OnFixedUpdate().Enumerate()) o.Do();
    // The test follows the notification, so the state that blocks the ones below still gets its
    // own step.
    if (!s.UpdateParentState()) break;
  }
}

void SceneStateManager::DispatchLateUpdate(float timeDelta) {
  WalkScope walk(*this);
  for (size_t i = statesCache.size(); i-- > 0;) {
    ISceneState& s = *statesCache[i].state.Raw();
    for (IOnLateUpdate& o : s.OnLateUpdate().Enumerate()) o.Do(timeDelta);
    if (!s.UpdateParentState()) break;
  }
}

void SceneStateManager::Update() { DispatchUpdate(time().deltaTime); }
void SceneStateManager::FixedUpdate() { DispatchFixedUpdate(); }
void SceneStateManager::LateUpdate() { DispatchLateUpdate(time().deltaTime); }

}  // namespace zonehold
