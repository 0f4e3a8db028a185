/*
 * Forwards the battle scene's interfaces to the parts that do the work. The opponent and tutorial
 * links pass calls straight through, and turn into no-ops or neutral answers when their part is
 * absent. The camera link holds state of its own: it remembers where the build view was, so that
 * switching to the arena and back returns the player to the same spot. Its Init must run before
 * the phase calls, since they move nothing until a camera has been found.
 */
#include "app/lib/MatchLinks.h"

#include <algorithm>

#include "battle/arena/ArenaMM.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/map/CameraMM.h"
#include "battle/match/TutorialMM.h"
#include "battle/opponent/Enemy2MM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace zonehold {

// The opponent is optional: a failed lookup leaves null, which every forwarder below tests before
// use.
void OpponentLink::Inject(engine::Container& c) { enemy2MM = c.TryResolve<Enemy2MM>(); }
void OpponentLink::Init() {
  if (enemy2MM) enemy2MM->Init();
}
void OpponentLink::GoToBuild() {
  if (enemy2MM) enemy2MM->GoToBuild();
}
void OpponentLink::StopBuild() {
  if (enemy2MM) enemy2MM->StopBuild();
}
void OpponentLink::GoToArena() {
  if (enemy2MM) enemy2MM->GoToArena();
}
void OpponentLink::SetWaitNorm(bool isWaitNorm) {
  if (enemy2MM) enemy2MM->isWaitNorm = isWaitNorm;
}
bool OpponentLink::IS_ArenaProcess() const { return enemy2MM && enemy2MM->IS_ArenaProcess(); }
void OpponentLink::StopArena() {
  if (enemy2MM) enemy2MM->StopArena();
}

void CameraLink::Inject(engine::Container& c) {
  cameraMM = c.TryResolve<CameraMM>();
  arenaMM = c.TryResolve<ArenaMM>();
  houseMM = c.TryResolve<HouseMM>();
}

void CameraLink::Init() {
  // A camera under this object wins; the scene's first camera is only the fallback.
  camera_ = object().FindInChildren<engine::Camera>(true);
  if (!camera_) camera_ = object().scene().FindFirst<engine::Camera>();
  if (cameraMM) cameraMM->myCamera = camera_;
  isUserCanMOVE = false;
}

void CameraLink::WORK_SERVICE_StartBuild() {
  isUserCanMOVE = true;
  if (!camera_) return;
  // Only the first build phase derives the view from the base; later ones reuse buildAt_. With the
  // base at (0, -20) and lookAhead 7.5, the view starts at (0, -12.5).
  if (!buildSet_) {
    engine::Vec2 base = houseMM && houseMM->Base(true) ? houseMM->Base(true)->Pos2() : engine::Vec2{};
    buildAt_ = {base.x, base.y + lookAhead};
    buildSet_ = true;
  }
  camera_->orthographicSize = orthoBuild;
  // A zero pan moves the camera to buildAt_ and also clamps it, so a base near the map's edge
  // cannot put the view outside the corners.
  Pan({0, 0});
}

void CameraLink::WORK_SERVICE_StartArena() {
  isUserCanMOVE = false;
  if (!camera_) return;
  // The build view is kept for the next build phase.
  engine::Vec3 at = camera_->transform().Position();
  // Before any build phase the camera's position is not a build view, so storing it would give the
  // next build a wrong starting point.
  if (buildSet_) buildAt_ = {at.x, at.y};
  engine::Vec3 board = arenaMM && arenaMM->arenaMir ? arenaMM->arenaMir->transform().Position() : engine::Vec3{};
  camera_->orthographicSize = orthoArena;
  camera_->transform().SetPosition({board.x, board.y, at.z});
}

void CameraLink::Pan(engine::Vec2 delta) {
  // A zero delta passes even while the player may not move the view, since it only reapplies the
  // stored position.
  if (!camera_ || (!isUserCanMOVE && (delta.x != 0 || delta.y != 0))) return;
  // The stored position itself is clamped, so pushing against an edge builds up no hidden offset:
  // y 28 moved by 5 stops at 30, and moving back by 1 gives 29 at once.
  buildAt_ = {std::clamp(buildAt_.x + delta.x, cornerMin.x, cornerMax.x),
              std::clamp(buildAt_.y + delta.y, cornerMin.y, cornerMax.y)};
  float z = camera_->transform().Position().z;
  camera_->transform().SetPosition({buildAt_.x, buildAt_.y, z});
}

// Looked up on each call instead of cached, so the link needs no injection or set order between
// the two components.
TutorialMM* TutorialBuildLink::Tutorial() const { return object().GetComponent<TutorialMM>(); }
bool TutorialBuildLink::TUTORIAL_isProcessBuyStore() const {
  return Tutorial() && Tutorial()->TUTORIAL_isProcessBuyStore;
}
TypeCard TutorialBuildLink::TUTORIAL_canBuyTypeCard() const {
  return Tutorial() ? Tutorial()->TUTORIAL_canBuyTypeCard : TypeCard::not_;
}
engine::Vec2 TutorialBuildLink::TUTORIAL_Vector2_target() const {
  return Tutorial() ? Tutorial()->TUTORIAL_Vector2_target : engine::Vec2{};
}
void TutorialBuildLink::SET_TUTORIAL_isProcessBuyStore__FINISH() {
  if (TutorialMM* t = Tutorial()) t->SET_TUTORIAL_isProcessBuyStore__FINISH();
}

}  // namespace zonehold
