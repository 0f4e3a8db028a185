/*
 * Fills the map with trees by rejection sampling. Init takes its own children as templates,
 * collects the tagged colliders, gets the number of tries from Attempts, and keeps a random point
 * only when the collider tests pass; Plant then builds the tree. Inject has to run first, because
 * Init reads the map's corners through gameSettingMM.
 */
#include "battle/map/ForestMM.h"

#include <cmath>

#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/SpriteRenderer.h"

namespace zonehold {

namespace {

// Walks depth first. An inactive object hides its whole subtree, and stopping at the first tagged
// object keeps a nested object with the same tag from listing its colliders twice.
void CollectTagged(engine::Object& o, const char* tag, std::vector<engine::Shape2D*>& out) {
  if (!o.ActiveSelf()) return;
  if (o.CompareTag(tag)) {
    for (engine::Shape2D* s : o.FindAllInChildren<engine::Shape2D>())
      if (s->IsActiveAndEnabled()) out.push_back(s);
    return;  // its subtree is taken whole
  }
  for (engine::Transform* ch : o.transform().Children()) CollectTagged(ch->object(), tag, out);
}

bool AnyContains(const std::vector<engine::Shape2D*>& areas, engine::Vec2 p) {
  for (engine::Shape2D* s : areas)
    if (s->ContainsPoint(p)) return true;
  return false;
}

}  // namespace

void ForestMM::Inject(engine::Container& container) {
  gameSettingMM = &container.Resolve<GameSettingMM>();
}

std::vector<engine::Shape2D*> ForestMM::AreasTagged(engine::Object& anyInScene, const char* tag) {
  std::vector<engine::Shape2D*> out;
  for (engine::Object* root : anyInScene.scene().RootObjects()) CollectTagged(*root, tag, out);
  return out;
}

// Builds a new object rather than a clone: only layer, scale, rotation and the sprite's look carry
// over, so other components or children of a template are lost. The position is left to Init.
engine::Object& ForestMM::Plant(engine::Object& templateTree) {
  engine::Object& tree = object().scene().CreateObject(templateTree.Name(), &object());
  tree.SetLayer(templateTree.Layer());
  tree.transform().SetLocalScale(templateTree.transform().LocalScale());
  tree.transform().SetRotation(templateTree.transform().Rotation());
  if (const auto* look = templateTree.GetComponent<engine::SpriteRenderer>()) {
    auto& sprite = tree.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = look->sprite;
    sprite.color = look->color;
    sprite.pixelsPerUnit = look->pixelsPerUnit;
    sprite.pivot = look->pivot;
    sprite.flipX = look->flipX;
    sprite.flipY = look->flipY;
    sprite.sortingLayer = look->sortingLayer;
    sprite.orderInLayer = look->orderInLayer;
  }
  return tree;
}

// Corners (-10.5, -5) and (10.5, 5.9) give sides 21 and 10.9, truncated to 21 and 10, hence 210
// tries.
int ForestMM::Attempts(engine::Vec3 lo, engine::Vec3 hi) {
  // In double: the truncated sides of a map whose float sides are finite multiply without overflow.
  const double width = std::trunc(static_cast<double>(hi.x - lo.x));
  const double height = std::trunc(static_cast<double>(hi.y - lo.y));
  const double attempts = height * width;
  if (attempts <= 0) return 0;  // a map whose corners cross on one side gets no tries
  if (attempts <= kMaxAttempts) return static_cast<int>(attempts);
  // A NaN product fails both comparisons above and lands here too, for instance an infinite side
  // times one truncated to 0; it gets no tries.
  const int made = std::isfinite(width) && std::isfinite(height) ? kMaxAttempts : 0;
  engine::Log::Error("ForestMM: a map from ({}, {}) to ({}, {}) asks for {} tries; {} are made", lo.x, lo.y, hi.x,
                     hi.y, attempts, made);
  return made;
}

void ForestMM::Init() {
  if (isInit) return;
  isInit = true;
  // The templates are listed before the first tree joins them under the same object.
  std::vector<engine::Object*> templates;
  for (engine::Transform* ch : object().transform().Children()) templates.push_back(&ch->object());
  const std::vector<engine::Shape2D*> forest = AreasTagged(object(), "Forest");
  const std::vector<engine::Shape2D*> arena = AreasTagged(object(), "ZonaArena");
  const engine::Vec3 lo = gameSettingMM->TRF_min, hi = gameSettingMM->TRF_max;
  const int attempts = Attempts(lo, hi);
  if (templates.empty() && attempts > 0 && !forest.empty())
    engine::Log::Warning("ForestMM: no tree templates under {}; no trees are planted", Path());
  const Rand r = rand();
  for (int i = 0; i < attempts && !templates.empty(); ++i) {
    const float x = r.Float(lo.x, hi.x);
    const float y = r.Float(lo.y, hi.y);
    // The arena wins where the two kinds of area overlap. A rejected try ends here, before a
    // template or an angle is drawn.
    if (AnyContains(arena, {x, y}) || !AnyContains(forest, {x, y})) continue;
    engine::Object& templateTree = *templates[static_cast<size_t>(r.Int(static_cast<int>(templates.size())))];
    engine::Object& tree = Plant(templateTree);
    tree.transform().SetPosition({x, y, 0});
    const float angle = r.Float(0, 360);
    // The random turn is multiplied on the left, so it applies after the rotation copied from the
    // template and keeps the template's own tilt.
    tree.transform().SetRotation(engine::Quat::Euler(0, 0, angle) * tree.transform().Rotation());
    trees.push_back(&tree);
  }
  // The trees are siblings of the templates, not their children, so they stay active.
  for (engine::Object* t : templates) t->SetActive(false);
}

}  // namespace zonehold
