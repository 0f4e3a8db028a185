/*
 * Lends pooled icon copies to scripted flights and keeps the overlay's scene state in step with
 * them. OnCreate indexes the counters and prototypes and fills one free list per kind.
 * Get_IFlyElem moves a copy from its free list to listActiv, and Put_GOB moves it back, using the
 * element and kind stored under the object's id. The first copy out pushes the scene state and the
 * return that empties listActiv pops it.
 */
#include "framework/overlays/UIFlyManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "framework/pools/PoolSize.h"
#include "engine/render/RenderWorld.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

namespace {
std::string KindName(TypeUIFly k) { return std::to_string(static_cast<int>(k)); }
}  // namespace

void UIFlyManager::Inject(engine::Container& c) {
  sceneStateManager = &c.Resolve<ISceneStateManager>();
  tasks_ = &c.Resolve<engine::TaskManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
  renderWorld_.Resolve(c);
}

void UIFlyManager::OnCreate() {
  AbstractService::OnCreate();
  canvas_ = object().FindInChildren<engine::Canvas>();
  for (SceneState* s : object().FindAllInChildren<SceneState>()) {
    if (!s->Enabled()) continue;
    sceneStateFly = static_cast<ISceneState*>(s);
    break;
  }
  // Only a warning, because taking and returning copies both test this reference and work without
  // it; isOnSceneState then stays false.
  if (!sceneStateFly) engine::Log::Warning("{}: no overlay scene state under the fly manager", Path());

  for (const FlyTarget& t : listFlyTarget) {
    // emplace leaves an existing entry alone and reports false, which is how a repeated counter
    // kind is caught.
    if (!Dictionary_TypeTarget_TFM.emplace(t.typeUIFly_target, t.transform_target).second)
      throw std::invalid_argument("UIFlyManager: fly target " +
                                  std::to_string(static_cast<int>(t.typeUIFly_target)) + " is listed twice");
  }

  // The list is finished before copying starts, since MakeCopy places copies under the prototype's
  // own parent. Disabled elements get no pool.
  std::vector<IFlyElem*> protos;
  for (IFlyElem* e : object().FindAllInChildren<IFlyElem>()) {
    if (auto* comp = dynamic_cast<engine::Component*>(e); comp && comp->Enabled()) protos.push_back(e);
  }
  for (IFlyElem* e : protos) {
    engine::Object& proto = e->GetGameObject();
    TypeUIFly kind = e->typeUIFly();
    if (Dictionary_Type_BaseGOB.count(kind))
      throw std::invalid_argument("UIFlyManager: a second prototype of kind " + KindName(kind) + " (" +
                                  proto.Path() + ")");
    if (proto.TemplateName().empty())
      throw std::invalid_argument("UIFlyManager: prototype " + proto.Path() + " was not made from a template");
    Dictionary_Type_BaseGOB[kind] = proto;
    // Creates the entry even when the pool size is zero. Get_IFlyElem relies on this: a missing
    // entry means an unknown kind, an empty list means a copy has to be made.
    auto& list = Dictionary_Type_ListGOB[kind];
    engine::Vec3 at = proto.transform().Position();
    for (int n = 0, count = PoolSize(e->countPool(), proto.Path()); n < count; ++n) {
      engine::Object& copy = MakeCopy(kind, proto, at);
      copy.SetActive(false);
      list.emplace_back(copy);
    }
    proto.SetActive(false);
  }
}

// Builds a copy with neutral rotation and unit scale, initialises its element and registers it by
// id. Activation and the choice of list are left to the caller.
engine::Object& UIFlyManager::MakeCopy(TypeUIFly kind, engine::Object& proto, engine::Vec3 at) {
  engine::Object& copy = runtime().Instantiate(proto.TemplateName(), proto.Parent());
  copy.transform().SetPosition(at);
  copy.transform().SetRotation(engine::Quat::Identity());
  copy.transform().SetLocalScale({1, 1, 1});
  IFlyElem* e = copy.GetComponent<IFlyElem>();
  if (!e) throw std::logic_error("UIFlyManager: template " + proto.TemplateName() + " has no flying element");
  e->Init();
  Dictionary_GOB_IElem[copy.Id()] = {e, kind};
  return copy;
}

void UIFlyManager::OnDestroy() {
  // The list is emptied first, so a DestroyFly call made while a flight is being destroyed finds
  // nothing and cannot disturb this loop. The local vector keeps the flights alive until it ends.
  std::vector<std::shared_ptr<FlyScript>> scripts;
  scripts.swap(listFlyScript);
  for (auto& s : scripts) s->Destroy();
  AbstractService::OnDestroy();
}

std::shared_ptr<FlyScript> UIFlyManager::CreateFly(TypeUIFly typeUIFly) {
  auto s = std::make_shared<FlyScript>(*this, typeUIFly);
  // The list shares ownership, so a flight outlives the caller's pointer until DestroyFly or
  // OnDestroy removes it.
  listFlyScript.push_back(s);
  return s;
}

void UIFlyManager::DestroyFly(FlyScript& flyScript) {
  auto it = std::find_if(listFlyScript.begin(), listFlyScript.end(),
                         [&](const std::shared_ptr<FlyScript>& s) { return s.get() == &flyScript; });
  if (it == listFlyScript.end()) return;
  std::shared_ptr<FlyScript> keep = *it;  // the caller may hold it only through the list
  // Removed before Destroy runs, so a nested DestroyFly for the same flight returns at once.
  listFlyScript.erase(it);
  keep->Destroy();
}

engine::Transform& UIFlyManager::Get_target(TypeUIFly_target typeUIFly_target) {
  auto it = Dictionary_TypeTarget_TFM.find(typeUIFly_target);
  if (it == Dictionary_TypeTarget_TFM.end())
    throw std::out_of_range("UIFlyManager: no fly target of kind " +
                            std::to_string(static_cast<int>(typeUIFly_target)));
  // The table holds handles, so a counter destroyed after start is reported here instead of being
  // dereferenced.
  engine::Object* o = it->second.Get();
  if (!o)
    throw std::out_of_range("UIFlyManager: the fly target of kind " +
                            std::to_string(static_cast<int>(typeUIFly_target)) + " is gone");
  return o->transform();
}

IFlyElem& UIFlyManager::Get_IFlyElem(TypeUIFly typeUIFly, engine::Vec2 from_posPixel) {
  // Three cases: not yet on the stack, push; on the stack but covered by another state, bring to
  // the top; already topmost, leave as it is.
  if (ISceneState* st = sceneStateFly.Get()) {
    if (!isOnSceneState) {
      isOnSceneState = true;
      sceneStateManager->Push(*st);
    } else if (!st->IsTopmost()) {
      sceneStateManager->GoTop(*st);
    }
  }
  auto listIt = Dictionary_Type_ListGOB.find(typeUIFly);
  if (listIt == Dictionary_Type_ListGOB.end())
    throw std::out_of_range("UIFlyManager: no prototype of kind " + KindName(typeUIFly));
  auto& list = listIt->second;
  engine::Object* obj = nullptr;
  while (!list.empty() && !obj) {  // copies destroyed by someone else are skipped
    // Takes from the back, so the copy returned last is reused first. With A followed by two
    // destroyed copies, three passes discard the two dead handles and yield A.
    obj = list.back().Get();
    list.pop_back();
  }
  engine::Vec3 at{from_posPixel.x, from_posPixel.y, 0};
  if (!obj) {
    engine::Object* proto = Dictionary_Type_BaseGOB.at(typeUIFly).Get();
    if (!proto) throw std::out_of_range("UIFlyManager: the prototype of kind " + KindName(typeUIFly) + " is gone");
    obj = &MakeCopy(typeUIFly, *proto, at);
  }
  IFlyElem& e = *Dictionary_GOB_IElem.at(obj->Id()).elem;
  // The copy is active and at its starting point before OnShow, so the element can rely on both
  // there.
  obj->SetActive(true);
  obj->transform().SetPosition(at);
  e.OnShow();
  listActiv.emplace_back(*obj);
  return e;
}

void UIFlyManager::Put_GOB(engine::Object& gob) {
  auto it = Dictionary_GOB_IElem.find(gob.Id());
  if (it == Dictionary_GOB_IElem.end()) {
    gob.SetActive(false);
    return;
  }
  // OnHide comes before deactivation, so the element is told while its object has not yet been
  // switched off here.
  it->second.elem->OnHide();
  gob.SetActive(false);
  Dictionary_Type_ListGOB[it->second.kind].emplace_back(gob);
  auto a = std::find(listActiv.begin(), listActiv.end(), engine::Handle<engine::Object>(gob));
  if (a != listActiv.end()) listActiv.erase(a);
  // Copies freed while out would keep the overlay up for ever.
  std::erase_if(listActiv, [](const engine::Handle<engine::Object>& h) { return !h.Get(); });
  // With A and B out, returning A leaves B listed and the state stays; returning B pops it. Had B
  // been destroyed meanwhile, the purge above would drop it and A's return would pop the state.
  if (listActiv.empty() && isOnSceneState) {
    isOnSceneState = false;
    if (ISceneState* st = sceneStateFly.Get()) sceneStateManager->Pop(*st);
  }
}

size_t UIFlyManager::FreeCount(TypeUIFly typeUIFly) const {
  // Counts handles, including those of copies destroyed elsewhere, which leave the list only when
  // Get_IFlyElem reaches them.
  auto it = Dictionary_Type_ListGOB.find(typeUIFly);
  return it == Dictionary_Type_ListGOB.end() ? 0 : it->second.size();
}

engine::Camera* UIFlyManager::MainCamera() const { return renderWorld_ ? renderWorld_->MainCamera() : nullptr; }

// The overlay canvas is preferred and the main camera is the fallback. Zero means neither exists,
// so check before dividing by it.
float UIFlyManager::ScreenHeight() const {
  if (canvas_) return canvas_->ScreenSize().y;
  if (engine::Camera* cam = MainCamera()) return cam->ScreenSize().y;
  return 0;
}

}  // namespace zonehold
