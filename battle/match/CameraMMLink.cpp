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
void CameraMMLink::SetUserCanMove(bool isUserCanMOVE) {
  CameraMM* c = cameraMM_.Get();
  if (!c) return;
  if (isUserCanMOVE) engine::Log::Warning("the battle camera is made movable only by its build view");
  else c->StopUserMove();
}

IBattleCamera* CameraMMLink::Resolve(engine::Container& container, std::optional<CameraMMLink>& link) {
  if (auto* bound = container.TryResolve<IBattleCamera>()) return bound;
  if (auto* c = container.TryResolve<CameraMM>()) return &link.emplace(*c);
  return nullptr;
}

}  // namespace zonehold
