#include "framework/subjects/SubjectManager.h"

#include "engine/core/Transform.h"
#include "framework/subjects/GameSubject.h"
#include "framework/flow/HodSub_Controller.h"

namespace zonehold {

void SubjectManager::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  if (!listTypeSubject.empty()) return;  // installed again after a move across scene loads
  for (TypeSubject key : kEveryTypeSubject) {
    listTypeSubject.push_back(key);
    dictionary_TypeSubject_listGameSubject_my[key];
    dictionary_TypeSubject_listGameSubject_enemy[key];
    dictionary_TypeSubject_listGameSubject_all[key];
  }
}

void SubjectManager::DoInit_GameSubject(GameSubject& gameSubject) {
  TypeSubject mask = gameSubject.typeSubject;
  if (mask == TypeSubject::Not) return;
  SubjectTable& side = SideTable(gameSubject.isMy);
  for (TypeSubject key : listTypeSubject) {
    if (!MaskHolds(mask, key)) continue;
    side[key].Append(gameSubject);
    dictionary_TypeSubject_listGameSubject_all[key].Append(gameSubject);
  }
  for (IOnInitGameSubject& o : onInitGameSubject.Enumerate()) o.Do(gameSubject);
}

void SubjectManager::TakeOut(GameSubject& gameSubject) {
  TypeSubject mask = gameSubject.typeSubject;
  for (TypeSubject key : listTypeSubject) {
    if (!MaskHolds(mask, key)) continue;
    dictionary_TypeSubject_listGameSubject_my[key].RemoveFirst(gameSubject);
    dictionary_TypeSubject_listGameSubject_enemy[key].RemoveFirst(gameSubject);
    dictionary_TypeSubject_listGameSubject_all[key].RemoveFirst(gameSubject);
  }
}

void SubjectManager::DoUnInit_GameSubject(GameSubject& gameSubject) {
  if (gameSubject.typeSubject == TypeSubject::Not) return;
  TakeOut(gameSubject);
  for (IOnUnInitGameSubject& o : onUnInitGameSubject.Enumerate()) o.Do(gameSubject);
}

void SubjectManager::Forget_GameSubject(GameSubject& gameSubject) {
  if (gameSubject.typeSubject == TypeSubject::Not) return;
  TakeOut(gameSubject);
}

bool SubjectManager::FindCloseUnit_Battle(GameSubject*& gameSubject, engine::Vec2 pos2, bool isMy,
                                          TypeSubject typeSubject, float disSQR) {
  SubjectTable& side = SideTable(isMy);
  bool result = false;
  float best = disSQR;
  // A subject's world position is its parent's matrix applied to its local position; subjects
  // mostly share a few parents, so the matrix is made once per run of subjects under one parent.
  const engine::Transform* lastParent = nullptr;
  engine::Mat4 parentToWorld;
  auto worldXY = [&](const engine::Transform& t) {
    const engine::Transform* parent = t.Parent();
    if (!parent) return t.LocalPosition().xy();
    if (parent != lastParent) {
      parentToWorld = parent->LocalToWorld();
      lastParent = parent;
    }
    // The x and y rows of the affine product, in the same order of operations as the engine's.
    const engine::Mat4& m = parentToWorld;
    engine::Vec3 l = t.LocalPosition();
    return engine::Vec2{m.at(0, 0) * l.x + m.at(0, 1) * l.y + m.at(0, 2) * l.z + m.at(0, 3),
                        m.at(1, 0) * l.x + m.at(1, 1) * l.y + m.at(1, 2) * l.z + m.at(1, 3)};
  };
  for (auto& [key, list] : side) {  // keys ascend
    if (!MaskHolds(typeSubject, key)) continue;
    auto walk = list.Walk();
    for (auto it = walk.begin(), end = walk.end(); it != end; ++it) {
      engine::Vec2 p = worldXY(it.SubjectTransform());
      float dx = pos2.x - p.x, dy = pos2.y - p.y;
      float d = dx * dx + dy * dy;
      // Distance first: the in-play test is a pure query, so asking it only of closer subjects
      // gives the same answer for less.
      if (!(d < best) || !(*it).IsGame()) continue;
      gameSubject = &*it;
      result = true;
      best = d;
    }
  }
  return result;
}

}  // namespace zonehold
