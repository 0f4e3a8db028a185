#pragma once
// The battle camera service (CameraMM) as the phases drive it, for scenes that bind no other
// IBattleCamera.
#include <optional>

#include "battle/match/IBattleCamera.h"
#include "engine/core/Handle.h"

namespace engine {
class Container;
}

namespace zonehold {

class CameraMM;

class CameraMMLink final : public IBattleCamera {
 public:
  explicit CameraMMLink(CameraMM& cameraMM);
  void Init() override;
  void WORK_SERVICE_StartBuild() override;
  void WORK_SERVICE_FinishBuild() override;
  void WORK_SERVICE_StartArena() override;
  void SetUserCanMove(bool isUserCanMOVE) override;

  /// The IBattleCamera bound in `container`; else the scene's CameraMM through `link` (made
  /// here); else engine::ResolveError naming CameraMM.
  static IBattleCamera& Resolve(engine::Container& container, std::optional<CameraMMLink>& link);

 private:
  engine::Handle<CameraMM> cameraMM_;
};

}  // namespace zonehold
