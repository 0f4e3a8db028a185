#pragma once
// The battle camera as the match's phases drive it: set up when the match loads, the build view
// (the player may move it) while building, the arena view while in the arena. The camera service
// binds it (or a link component forwards to it); a scene without one gets no camera calls.
namespace zonehold {

class IBattleCamera {
 public:
  virtual ~IBattleCamera() = default;
  virtual void Init() = 0;
  /// The build view; the player may move it.
  virtual void WORK_SERVICE_StartBuild() = 0;
  virtual void WORK_SERVICE_FinishBuild() = 0;
  /// The arena view; the player may not move it.
  virtual void WORK_SERVICE_StartArena() = 0;
  virtual void SetUserCanMove(bool isUserCanMOVE) = 0;
};

}  // namespace zonehold
