#pragma once
// The opponent's service (Enemy2MM) as the phases drive it, for scenes that bind no other
// IMatchOpponent.
#include <optional>

#include "battle/match/IMatchOpponent.h"
#include "engine/core/Handle.h"

namespace engine {
class Container;
}

namespace zonehold {

class Enemy2MM;

class Enemy2MMLink final : public IMatchOpponent {
 public:
  explicit Enemy2MMLink(Enemy2MM& enemy2MM);
  void Init() override;
  void GoToBuild() override;
  void StopBuild() override;
  void GoToArena() override;
  void SetWaitNorm(bool isWaitNorm) override;
  bool IS_ArenaProcess() const override;
  void StopArena() override;

  /// The IMatchOpponent bound in `container`; else the scene's Enemy2MM through `link` (made
  /// here); else null.
  static IMatchOpponent* Resolve(engine::Container& container, std::optional<Enemy2MMLink>& link);

 private:
  engine::Handle<Enemy2MM> enemy2MM_;
};

}  // namespace zonehold
