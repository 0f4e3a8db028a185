/*
 * Passes the phases' camera calls on to CameraMM through a handle that is looked up on each call,
 * so a call does nothing once the handle yields no camera.
 */
#include "battle/match/CameraMMLink.h"

#include "battle/map/CameraMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"

namespace zonehold {

CameraMMLink::CameraMMLink(CameraMM& cameraMM) : cameraMM_(cameraMM) {}

void CameraMMLink::Init() {
  if (CameraMM* c = cameraMM_.Get()) c->Init();
}
void CameraMMLink::WORK_SERVICE_StartBuild() {
  if (CameraMM* c = cameraMM_.Get()) c->WORK_SERVICE_StartBuild();
}
void CameraMMLink::WORK_SERVICE_FinishBuild() {
  if (CameraMM* c = cameraMM_.Get()) c->WORK_SERVICE_FinishBuild();
}
void CameraMMLink::WORK_SERVICE_StartArena() {
  if (CameraMM* c = cameraMM_.Get()) c->WORK_SERVICE_StartArena();
}
// Works in one direction only: false stops the user's movement, true just logs a warning and
// unlocks nothing.
void CameraMMLink::SetUserCanMove(bool isUserCanMOVE) {
  CameraMM* c = cameraMM_.Get();
  if (!c) return;
  if (isUserCanMOVE) engine::Log::Warning("the battle camera is made movable only by its build view");
  else c->StopUserMove();
}

IBattleCamera& CameraMMLink::Resolve(engine::Container& container, std::optional<CameraMMLink>& link) {
  // A scene (a test's) may bind a camera of its own; every battle scene has its CameraMM.
  if (auto* bound = container.TryResolve<IBattleCamera>()) return *bound;
  // The returned reference points into the caller's `link`, which must outlive it; resolving again
  // into the same `link` replaces the object.
  return link.emplace(container.Resolve<CameraMM>());
}

}  // namespace zonehold
