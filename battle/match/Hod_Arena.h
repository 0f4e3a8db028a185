#pragma once
// The merge arena: the arena camera, arena touches and shop on, the live-play state pushed and the
// opponent's arena turn started. Every 2 s it looks whether any of the five shop buttons can still
// be used; when none can, the wait for the opponent follows 3 s later. The fight button's request
// for that wait is accepted at any time; leaving the phase ends the check, its last 3 s included.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "battle/match/MatchHod.h"

namespace zonehold {

class ControllArenaMM;
class ISceneStateManager;
class StoreArenaMM;
class UIArena_but;

class Hod_Arena : public MatchHod {
 public:
  static constexpr float kCheckEvery = 2, kGrace = 3;

  /// The five shop buttons (add cell, epic merge, simple merge, epic hero, simple hero), found by
  /// Init in the whole scene, inactive objects included; one the scene lacks counts as unusable.
  engine::Handle<UIArena_but> uiArena_butAddCell, uiArena_butMergeE, uiArena_butMergeS, uiArena_butEpick,
      uiArena_butSimple;

  void Inject(engine::Container& container) override;
  void Init(HodManager& hodManager1) override;
  void Enter() override;
  void Exit() override;
  void Dispose() override { cts.Cancel(); }
  void TrySwichHod(const HodKind& kind) override;
  using MatchHod::TrySwichHod;

  /// Some shop button reports that the player can still use it.
  bool AnyButtonCanClick() const;

 private:
  engine::Task<> ArenaProcess(engine::CancellationToken ct);

  ISceneStateManager* sceneStateManager = nullptr;
  ControllArenaMM* controllArenaMM = nullptr;
  StoreArenaMM* storeArenaMM = nullptr;
  engine::CancellationSource cts;
};

}  // namespace zonehold
