// The figures and their registry.
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "kits/cubes/Figur.h"
#include "kits/cubes/FigurManager.h"

namespace zonehold {

using engine::Vec3;

void Figur::Inject(engine::Container& c) {
  figurManager = &c.Resolve<IFigurManager>();
  cubeManager = &c.Resolve<ICubeManager>();
}

// OnCreate calls this, so the manager must be injected by then or the figure stays unregistered.
void Figur::RegistationFigur() {
  if (figurManager) figurManager->FigurAdd(this);
}

void Figur::OnStart() {
  if (!_renderer) return;
  const CubeConfig& config = cubeManager->cubeConfig();
  // A copy is changed and set as a new list, which leaves the list the renderer held before
  // untouched.
  std::vector<engine::Material> mats = _renderer->SharedMaterials();
  if (levelFigur < 0 || levelFigur >= config.LevelCount() || nomerMaterial < 0 ||
      nomerMaterial >= static_cast<int>(mats.size())) {
    engine::Log::Warning("{}: level {} or material slot {} is outside its array ({} levels, {} slots); ignored", Path(),
                         levelFigur, nomerMaterial, config.LevelCount(), mats.size());
    return;
  }
  mats[size_t(nomerMaterial)] = config.LevelMaterialS[size_t(levelFigur)];
  _renderer->SetSharedMaterials(std::make_shared<const std::vector<engine::Material>>(std::move(mats)));
}

Vec3 Figur::GetPos() const { return transform().Position(); }

void Figur::Dispose() {
  // After FigurDie the figure is already out and this finds nothing; on a direct call it removes
  // the figure without notices.
  if (figurManager) figurManager->Forget(this);
  figurManager = nullptr;  // out of the registry for good
  object().Destroy();
}

void Figur::OnDestroy() {
  if (figurManager) figurManager->Forget(this);
  figurManager = nullptr;
}

void FigurManager::OnDestroy() {
  // Only Figur has the back pointer, hence the cast. Clearing it keeps a later Figur::OnDestroy
  // from calling a manager that is gone.
  for (IFigur* f : figurS.Items())
    if (auto* figur = dynamic_cast<Figur*>(f); figur && figur->figurManager == this) figur->figurManager = nullptr;
  AbstractService::OnDestroy();
}

void FigurManager::FigurAdd(IFigur* figur) {
  if (!figur) return;
  figurS.Add(figur);
  for (IOnChangeCountFigur& o : onChange_.Enumerate()) o.Do(figurS.Count());
}

void FigurManager::FigurDie(IFigur* figur) {
  // Removal comes before Dispose and the notices, so a figure reported twice is counted once and
  // observers get the lowered number.
  if (!figurS.Remove(figur)) return;
  figur->Dispose();
  for (IOnChangeCountFigur& o : onChange_.Enumerate()) o.Do(figurS.Count());
  // Read after the count notices, so a figure added by an observer holds back the last notice.
  if (figurS.Count() == 0)
    for (IOnAllFigursDie& o : onAll_.Enumerate()) o.Do();
}

Vec3 FigurManager::FindByFigur(Vec3 fromPos, int LevelFigur) {
  // Squared, so 10 units: from the origin, figures at (3,0,4) and (0,0,6) score 25 and 36, and the
  // first is returned.
  float best = 100;
  Vec3 result;
  for (IFigur* f : figurS.Items()) {
    if (f->LevelFigur() != LevelFigur) continue;
    Vec3 p = f->GetPos();
    float d = (p - fromPos).SqrLength();
    if (d < best) {
      best = d;
      result = p;
    }
  }
  return result;
}

}  // namespace zonehold
