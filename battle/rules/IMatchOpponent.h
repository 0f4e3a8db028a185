#pragma once
// The computer opponent as the match's phases drive it: its build loops while building, its arena
// turn during the arena and the wait for it. The opponent service binds it (or a link component
// forwards to it); a scene without one has an opponent that never builds and whose arena turn has
// always ended.
namespace zonehold {

class IMatchOpponent {
 public:
  virtual ~IMatchOpponent() = default;
  virtual void Init() = 0;
  /// Starts the build loops.
  virtual void GoToBuild() = 0;
  virtual void StopBuild() = 0;
  /// Starts the arena turn at the normal pace (the routine IS_ArenaProcess watches).
  virtual void GoToArena() = 0;
  /// false: the arena turn finishes with short waits (the player is waiting).
  virtual void SetWaitNorm(bool isWaitNorm) = 0;
  /// The arena turn is still running.
  virtual bool IS_ArenaProcess() const = 0;
  virtual void StopArena() = 0;
};

}  // namespace zonehold
