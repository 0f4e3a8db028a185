/*
 * Lifts an effect to a fixed height, then hides it, and lets a caller replace its materials.
 */
#include "kits/pooled/Effect_balloonUp.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

void Effect_balloonUp::OnCreate() {
  _renderer = object().FindInChildren<engine::MeshRenderer>(true);
  if (!_renderer) engine::Log::Warning("{}: no mesh renderer; SetMat does nothing", Path());
}

void Effect_balloonUp::Show(engine::Vec3 pos) {
  if (!Place(pos)) return;
  engine::TweenManager* tw = &tweens();
  // The goal is a height, not a distance, so speed depends on the start: from 4 it rises 6 units
  // in the same 2 s.
  tw->MoveAxis(transform(), 1, kTopY, kSeconds).SetEase(engine::TweenManager::kDefaultEase);
  tw->Sequence(*this).AppendInterval(kSeconds).AppendCallback([this] { Hide(); });
}

void Effect_balloonUp::SetMat(const engine::Material& material) {
  // Keeps the number of material slots and puts the same material in each.
  if (_renderer) _renderer->Materials().assign(_renderer->Materials().size(), material);
}

}  // namespace zonehold
