// The sand's and the sea's services.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "kits/surfaces/SandManager.h"
#include "kits/surfaces/SeaManager.h"
#include "kits/surfaces/SurfaceCentre.h"

namespace zonehold {

namespace {
engine::MeshRenderer* SurfaceRenderer(engine::Object* main, const char* who) {
  engine::MeshRenderer* r = main ? main->FindInChildren<engine::MeshRenderer>(true) : nullptr;
  if (!r) engine::Log::Error("{}: no mesh renderer under its main object; the surface is not drawn", who);
  return r;
}
}  // namespace

// ---- sand ----

void SandManager::OnCreate() {
  _meshRenderer = SurfaceRenderer(GOB_sandMain, "SandManager");
  if (GOB_sandBG) GOB_sandBG->transform().SetPosition({0, -Kolebanie_Y, 0});
}

void SandManager::OnStart() {
  // The layout around the origin has the most distinct corners, so it sizes the lists; a centre
  // set before this moves the patch there at once.
  grid.Build(0, 0, [this](int slot, bool patch, bool) { Height(slot, patch); });
  if (CenterWAVE_X != 0 || CenterWAVE_Z != 0)
    grid.Update(CenterWAVE_X, CenterWAVE_Z, [this](int slot, bool patch, bool) { Height(slot, patch); });
  built_ = true;
  My_Update();
}

void SandManager::Height(int slot, bool patch) {
  grid.newVertices[size_t(slot)].y = patch ? rand().Float(-Kolebanie_Y, Kolebanie_Y) : -Kolebanie_Y;
}

void SandManager::NewCenter(float x, float z) {
  int cx, cz;
  if (!SurfaceCentre(x, z, grid.SIZE_WAVE, "SandManager.NewCenter", cx, cz)) return;
  if (cx == CenterWAVE_X && cz == CenterWAVE_Z) return;
  CenterWAVE_X = cx;
  CenterWAVE_Z = cz;
  if (!built_) return;  // the first build, at start, lays the patch out here
  grid.Update(cx, cz, [this](int slot, bool patch, bool) { Height(slot, patch); });
  My_Update();
}

void SandManager::My_Update() {
  if (_meshRenderer) grid.Upload(_meshRenderer->OwnMesh());
}

// ---- sea ----

void SeaManager::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void SeaManager::OnCreate() {
  _meshRenderer = SurfaceRenderer(GOB_seaMain, "SeaManager");
  if (GOB_seaBG) GOB_seaBG->transform().SetPosition({0, -0.2f, 0});
}

void SeaManager::OnEnable() {
  AbstractService::OnEnable();
  Observe(sceneState->OnUpdate());
}

void SeaManager::OnStart() {
  grid.Build(0, 0, [](int, bool, bool) {});  // every corner starts at height 0
  shakes.resize(grid.newVertices.size());
  for (int slot = 0; slot < int(shakes.size()); ++slot) Shake(slot, 0.1f, 0);
  built_ = true;
  // A centre set before the first build moves the patch there as a re-centring would.
  if (CenterWAVE_X != 0 || CenterWAVE_Z != 0) Recentre();
}

void SeaManager::Shake(int slot, float strength, float randomness) {
  shakes[size_t(slot)].Kill();
  shakes[size_t(slot)] =
      tweens_
          ->Shake(
              *this, [this, slot] { return grid.newVertices[size_t(slot)]; },
              [this, slot](engine::Vec3 v) { grid.newVertices[size_t(slot)] = v; }, kShakeSeconds,
              engine::Vec3{0, strength, 0}, 1, randomness, false)
          .OnComplete([this, slot, strength, randomness] {
            shakes[size_t(slot)] = {};  // this one is over; the next starts with the same settings
            Shake(slot, strength, randomness);
          });
}

void SeaManager::NewCenter(float x, float z) {
  int cx, cz;
  if (!SurfaceCentre(x, z, grid.SIZE_WAVE, "SeaManager.NewCenter", cx, cz)) return;
  if (cx == CenterWAVE_X && cz == CenterWAVE_Z) return;
  CenterWAVE_X = cx;
  CenterWAVE_Z = cz;
  if (built_) Recentre();  // else the first build, at start, lays the patch out here
}

void SeaManager::Recentre() {
  grid.Update(int64_t(CenterWAVE_X) * grid.SIZE_WAVE, int64_t(CenterWAVE_Z) * grid.SIZE_WAVE,
              [this](int slot, bool, bool) {
                grid.newVertices[size_t(slot)].y = 0;
                Shake(slot, 0.15f, 90);
              });
}

void SeaManager::Do(float) { Upload(); }

void SeaManager::Upload() {
  if (_meshRenderer) grid.Upload(_meshRenderer->OwnMesh());
}

}  // namespace zonehold
