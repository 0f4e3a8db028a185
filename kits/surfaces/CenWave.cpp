// The two surface followers.
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kits/surfaces/SandCenWave.h"
#include "kits/surfaces/SeaCenWave.h"

namespace zonehold {

namespace {
template <class S>
void InjectFollower(engine::Container& c, S*& surface, ISceneState*& state, const std::string& who) {
  surface = c.TryResolve<S>();
  state = c.TryResolve<ISceneState>();
  if (!surface || !state) engine::Log::Error("{}: no surface or scene state; it follows nothing", who);
}
}  // namespace

void SandCenWave::Inject(engine::Container& c) { InjectFollower(c, sandManager, sceneState, Path()); }
void SandCenWave::OnEnable() {
  AbstractBehaviour::OnEnable();
  if (sandManager && sceneState) Observe(sceneState->OnUpdate());
}
void SandCenWave::Do(float) {
  engine::Vec3 p = transform().Position();
  sandManager->NewCenter(p.x, p.z);
}

void SeaCenWave::Inject(engine::Container& c) { InjectFollower(c, seaManager, sceneState, Path()); }
void SeaCenWave::OnEnable() {
  AbstractBehaviour::OnEnable();
  if (seaManager && sceneState) Observe(sceneState->OnUpdate());
}
void SeaCenWave::Do(float) {
  engine::Vec3 p = transform().Position();
  seaManager->NewCenter(p.x, p.z);
}

}  // namespace zonehold
