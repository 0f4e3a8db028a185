/*
 * Pins pooled UI elements over world transforms by projecting world positions to the screen.
 * Creating a follower takes an element from its kind's free list, places it and files it in
 * activ_transformMir_IElem under the followed transform, which is the key for later updates and
 * deletion. Deletion returns the element to the list it came from, along with the anchor if the
 * transform was a lent one. The overlay's scene state is pushed with the first follower and popped
 * with the last.
 */
#include "framework/overlays/UIFollowerManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "framework/pools/PoolSize.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/util/ListExtensions.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

namespace {
// A starting stock, not a limit: CreateUIFollower makes another anchor when the store is empty.
constexpr int kAnchors = 10;
std::string KindName(TypeUIFollower kind) { return std::to_string(static_cast<int>(kind)); }
}  // namespace

// Both passes reproject, so a target moved between them is corrected in the late one. The flag is
// read on each call, so SetUpdatePosAlways takes effect without subscribing again. The relays
// capture this, so the service must stay at its address.
UIFollowerManager::UIFollowerManager()
    : onUpdate([this](float) { if (isUpdatePosAlways) UpdateAll(); }),
      onLateUpdate([this](float) { if (isUpdatePosAlways) UpdateAll(); }) {
  listPoolTransform_store.reserve(kAnchors);
  listPoolTransform_activ.reserve(kAnchors);
}

void UIFollowerManager::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
  diContainer = &c;
  sceneStateManager = &c.Resolve<ISceneStateManager>();
  world.Resolve(c);
}

void UIFollowerManager::OnCreate() {
  sceneStateFollower = object().FindInChildren<SceneState>();
  for (IFollowerElem* proto : object().FindAllInChildren<IFollowerElem>()) {
    const TypeUIFollower kind = proto->typeUIFollower();
    engine::Object& protoObject = proto->GetGameObject();
    if (Dictionary_Type_BaseGOB.count(kind))
      throw std::invalid_argument("UIFollowerManager: a second prototype of follower kind " + KindName(kind) + " at " +
                                  protoObject.Path());
    // Stored before the copies are made, because MakeCopy looks the prototype up here.
    Dictionary_Type_BaseGOB[kind] = &protoObject;
    // The entry exists even for a prototype without a template. Such a kind passes the kind check
    // in CreateUIFollower, finds no free copy and is refused by MakeCopy.
    auto& free = Dictionary_Type_ListGOB[kind];
    if (protoObject.TemplateName().empty()) {
      engine::Log::Error("UIFollowerManager: prototype {} was not made from a template; it gets no copies",
                         protoObject.Path());
    } else {
      for (int i = 0, count = PoolSize(proto->countPool(), protoObject.Path()); i < count; ++i) {
        IFollowerElem& copy = MakeCopy(kind, protoObject.transform().Position());
        copy.GetGameObject().SetActive(false);
        free.push_back(&copy.GetGameObject());
      }
    }
    protoObject.SetActive(false);
  }
  listPoolTransform_store.clear();
  listPoolTransform_activ.clear();
  for (int i = 0; i < kAnchors; ++i)
    listPoolTransform_store.push_back(&object().scene().CreateObject("PoolTransform", &object()).transform());
}

void UIFollowerManager::OnEnable() {
  AbstractService<IUIFollowerManager>::OnEnable();
  // Without a scene state nothing is subscribed, and followers then move only when UpdatePos is
  // called.
  if (ISceneState* s = sceneState.Get()) {
    Observers().Observe(s->OnUpdate(), onUpdate);
    Observers().Observe(s->OnLateUpdate(), onLateUpdate);
  }
}

// Makes an initialised copy next to its prototype and registers its element by object. That
// registration is what lets CreateUIFollower turn a pooled object back into its element. The
// caller handles activation and pooling.
IFollowerElem& UIFollowerManager::MakeCopy(TypeUIFollower kind, engine::Vec3 position) {
  engine::Object* proto = Dictionary_Type_BaseGOB.at(kind).Get();
  if (!proto || proto->TemplateName().empty())
    throw std::logic_error("UIFollowerManager: no prototype to copy for follower kind " + KindName(kind));
  engine::Object& copy = runtime().Instantiate(proto->TemplateName(), proto->Parent(), &object().scene());
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(engine::Quat::Identity());
  copy.transform().SetLocalScale({1, 1, 1});
  auto* elem = copy.GetComponent<IFollowerElem>();
  if (!elem) throw std::logic_error("UIFollowerManager: template " + proto->TemplateName() + " has no follower element");
  elem->Init();
  Dictionary_GOB_IElem[&copy] = elem;
  return *elem;
}

engine::Camera& UIFollowerManager::Camera() {
  // The editor's camera wins over the scene's main one. Placing a follower needs one of them, even
  // when a pooled copy is free.
  engine::Camera* cam = mainCamera ? mainCamera : (world ? world->MainCamera() : nullptr);
  if (!cam) throw std::logic_error("UIFollowerManager: no camera to place followers with");
  return *cam;
}

engine::Transform& UIFollowerManager::CreateUIFollower(engine::Vec3 posMir, TypeUIFollower typeUIFollower) {
  engine::Transform* anchor = nullptr;
  if (listPoolTransform_store.empty()) {
    // The extra anchor joins the store when its follower is deleted. With ten in stock, eleven
    // points followed at once leave eleven free anchors after all are deleted.
    anchor = &object().scene().CreateObject("PoolTransform", &object()).transform();
  } else {
    anchor = listPoolTransform_store.back();
    listPoolTransform_store.pop_back();
  }
  // Must be set before the follower is created, since projection reads the anchor's position. The
  // returned anchor is the caller's key for updating and deleting this follower.
  anchor->SetPosition(posMir);
  // Listed as lent before the call, so the handler can take it off the end again. DeleteUIFollower
  // later searches this list to recognise an anchor.
  listPoolTransform_activ.push_back(anchor);
  try {
    CreateUIFollower(*anchor, typeUIFollower);
  } catch (...) {
    // A refused follower does not keep the anchor lent.
    listPoolTransform_activ.pop_back();
    listPoolTransform_store.push_back(anchor);
    throw;
  }
  return *anchor;
}

void UIFollowerManager::CreateUIFollower(engine::Transform& t, TypeUIFollower typeUIFollower) {
  // Both refusals come before anything is taken or pushed.
  if (activ_transformMir_IElem.count(&t))
    throw std::invalid_argument("UIFollowerManager: " + t.object().Path() + " is already followed");
  auto free = Dictionary_Type_ListGOB.find(typeUIFollower);
  if (free == Dictionary_Type_ListGOB.end())
    throw std::out_of_range("UIFollowerManager: no prototype of follower kind " + KindName(typeUIFollower));

  IFollowerElem* elem = nullptr;
  if (!free->second.empty()) {
    elem = Dictionary_GOB_IElem.at(free->second.back());
    free->second.pop_back();
  } else {
    // A provisional position that leaves out the element's offset; Project below sets the final
    // one.
    elem = &MakeCopy(typeUIFollower, Camera().WorldToScreenPoint(t.Position()));
  }
  // Only the first follower pushes. If there is no overlay state the flag stays false, so deletion
  // will not pop either.
  if (!isOnSceneState) {
    if (SceneState* s = sceneStateFollower.Get()) {
      isOnSceneState = true;
      sceneStateManager->Push(*s);
    }
  }
  // Placed before activation, so a pooled copy does not appear where it was last used.
  Project(t, *elem);
  elem->GetGameObject().SetActive(true);
  elem->OnShow();
  // Filed last, so during OnShow the transform does not yet count as followed. The handle is kept
  // beside the raw pointer so UpdateAll can tell whether the target still exists.
  activ_transformMir_IElem[&t] = Followed{elem, typeUIFollower, &t.object()};
}

void UIFollowerManager::DeleteUIFollower(engine::Transform& t) {
  auto it = activ_transformMir_IElem.find(&t);
  // A transform that is not followed is ignored, so deleting the same follower twice does no harm.
  if (it == activ_transformMir_IElem.end()) return;
  IFollowerElem* elem = it->second.elem;
  elem->OnHide();
  elem->GetGameObject().SetActive(false);
  // The kind comes from the record, so this has to happen before the erase below invalidates it.
  Dictionary_Type_ListGOB[it->second.kind].push_back(&elem->GetGameObject());
  activ_transformMir_IElem.erase(it);
  if (activ_transformMir_IElem.empty() && isOnSceneState) {
    isOnSceneState = false;
    if (SceneState* s = sceneStateFollower.Get()) sceneStateManager->Pop(*s);
  }
  // Holds only anchors lent by the overload that takes a point. A caller's own transform is not
  // found here and is left alone.
  auto lent = std::find(listPoolTransform_activ.begin(), listPoolTransform_activ.end(), &t);
  if (lent != listPoolTransform_activ.end()) {
    ListExtensions::RemoveAtOptimized(listPoolTransform_activ, static_cast<size_t>(lent - listPoolTransform_activ.begin()));
    listPoolTransform_store.push_back(&t);
  }
}

IFollowerElem* UIFollowerManager::Element(engine::Transform& t) {
  auto it = activ_transformMir_IElem.find(&t);
  return it == activ_transformMir_IElem.end() ? nullptr : it->second.elem;
}

void UIFollowerManager::Project(engine::Transform& t, IFollowerElem& elem) {
  // The offset is in world units, so it is added before projecting: a target at (5, 0, 3) with
  // offset (0, 2, 0) projects the point (5, 2, 3).
  const engine::Vec3 at = Camera().WorldToScreenPoint(t.Position() + elem.offsetMir());
  // An element laid out in its canvas moves through its rectangle: a move of its Transform alone
  // would be undone by the canvas's next layout pass.
  engine::Object& o = elem.GetGameObject();
  if (engine::UiRect* rect = engine::UiRect::Of(o)) rect->SetPosition(at);
  else o.transform().SetPosition(at);
}

void UIFollowerManager::UpdateAll() {
  // The key is a raw pointer and may dangle, so it is dereferenced only after the handle confirms
  // its object is alive.
  for (auto& [t, f] : activ_transformMir_IElem)
    if (f.target.Get()) Project(*t, *f.elem);  // a freed world object keeps its element where it was
}

// Reprojects one follower on demand, whether or not continuous updating is on.
void UIFollowerManager::UpdatePos(engine::Transform& t) {
  if (IFollowerElem* e = Element(t)) Project(t, *e);
}

// In this and the overloads below, the transform selects the element and indexParam is passed on
// to it. An unfollowed transform is ignored, while an exception from the element reaches the
// caller.
void UIFollowerManager::UpdateParam(engine::Transform& t, float float1, int indexParam) {
  if (IFollowerElem* e = Element(t)) e->UpdateParam(float1, indexParam);
}
void UIFollowerManager::UpdateParam(engine::Transform& t, int32_t int1, int indexParam) {
  if (IFollowerElem* e = Element(t)) e->UpdateParam(int1, indexParam);
}
void UIFollowerManager::UpdateParam(engine::Transform& t, const std::string& string1, int indexParam) {
  if (IFollowerElem* e = Element(t)) e->UpdateParam(string1, indexParam);
}
void UIFollowerManager::UpdateParam(engine::Transform& t, engine::Color color1, int indexParam) {
  if (IFollowerElem* e = Element(t)) e->UpdateParam(color1, indexParam);
}
void UIFollowerManager::UpdateParam(engine::Transform& t, const engine::Sprite& sprite1, int indexParam) {
  if (IFollowerElem* e = Element(t)) e->UpdateParam(sprite1, indexParam);
}

engine::Vec2 UIFollowerManager::GetPosPixel(engine::Transform& t) {
  IFollowerElem* e = Element(t);
  // (0, 0) is also a possible screen position; use IsExists to tell the two apart.
  if (!e) return {0, 0};
  // Reads the element's current position without projecting again, so a target moved since the
  // last update is not reflected.
  engine::Vec3 p = e->GetGameObject().transform().Position();
  return {p.x, p.y};
}

bool UIFollowerManager::IsExists(engine::Transform& t) { return activ_transformMir_IElem.count(&t) != 0; }

// Can exceed the starting pool, because extra copies are kept on return: a pool of two that served
// three followers at once ends with three free.
size_t UIFollowerManager::FreeCopies(TypeUIFollower kind) const {
  auto it = Dictionary_Type_ListGOB.find(kind);
  return it == Dictionary_Type_ListGOB.end() ? 0 : it->second.size();
}

}  // namespace zonehold
