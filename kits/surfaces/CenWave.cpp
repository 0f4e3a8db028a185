// The two surface followers.
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kits/surfaces/SandCenWave.h"
#include "kits/surfaces/SeaCenWave.h"

namespace zonehold {

namespace {
// S is deduced from the surface pointer passed in. Both pointers are taken by reference, so the
// caller's own fields are filled.
template <class S>
void InjectFollower(engine::Container& c, S*& surface, ISceneState*& state) {
  surface = &c.Resolve<S>();
  state = &c.Resolve<ISceneState>();
}
}  // namespace

void SandCenWave::Inject(engine::Container& c) { InjectFollower(c, sandManager, sceneState); }
void SandCenWave::OnEnable() {
  // Inject must have run by now, because sceneState is used below without a test.
  AbstractBehaviour::OnEnable();
  Observe(sceneState->OnUpdate());
}
void SandCenWave::Do(float) {
  engine::Vec3 p = transform().Position();
  // Called even when the object stands still; NewCenter returns early unless the rounded centre
  // has changed, so small moves cost no rebuild.
  sandManager->NewCenter(p.x, p.z);
}

void SeaCenWave::Inject(engine::Container& c) { InjectFollower(c, seaManager, sceneState); }
void SeaCenWave::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe(sceneState->OnUpdate());
}
void SeaCenWave::Do(float) {
  engine::Vec3 p = transform().Position();
  seaManager->NewCenter(p.x, p.z);
}

}  // namespace zonehold
