/*
 * Keeps a free list for each kind and a record for each copy, keyed by object id. OnCreate fills
 * both from the prototypes; Get_element takes a copy off its list or makes one, and DoHide puts it
 * back. A copy's free flag must agree with its place on the list, or one copy could reach two
 * users. The lists hold handles, so they do not keep destroyed copies alive.
 */
#include "framework/pools/PoolManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/pools/PoolSize.h"

namespace zonehold {

namespace {
IPoolElement* ElementOf(engine::Object& o) {
  for (auto& c : o.Components())
    if (auto* e = dynamic_cast<IPoolElement*>(c.get())) return e;
  return nullptr;
}
std::string KindName(TypePool k) { return std::to_string(static_cast<int>(k)); }
}  // namespace

void PoolManager::OnCreate() {
  engine::Transform& pool = transform();
  // Last child first; copies are appended as children and are not visited.
  for (int i = static_cast<int>(pool.ChildCount()) - 1; i >= 0; --i) {
    engine::Object& proto = pool.Child(static_cast<size_t>(i))->object();
    IPoolElement* e = ElementOf(proto);
    if (!e) continue;
    TypePool kind = e->typePool();
    if (Dictionary_Base.count(kind))
      throw std::invalid_argument("PoolManager: a second prototype of kind " + KindName(kind) + " (" +
                                  proto.Path() + ")");
    // MakeCopy instantiates by template name, so a prototype without one could not be copied.
    if (proto.TemplateName().empty())
      throw std::invalid_argument("PoolManager: prototype " + proto.Path() + " was not made from a template");
    Dictionary_Base[kind] = proto;
    auto& list = Dictionary_Element[kind];
    engine::Vec3 at = proto.transform().Position();
    for (int n = 0, count = PoolSize(e->countPool(), proto.Path()); n < count; ++n) {
      engine::Object& copy = MakeCopy(kind, at, engine::Quat::Identity());
      copy.SetActive(false);
      // MakeCopy records a copy as in use; here it goes straight to the free list with its use
      // count still 0 and OnShow not called.
      Dictionary_IPoolElement[copy.Id()].free = true;
      list.emplace_back(copy);
    }
    proto.SetActive(false);
  }
}

void PoolManager::NeedsKind(engine::DataReferences& refs, std::string key, TypePool kind) {
  refs.Needs("pool kind", std::move(key), KindName(kind));
}

void PoolManager::References(engine::DataReferences& refs) const {
  for (engine::Transform* child : transform().Children())
    if (IPoolElement* e = ElementOf(child->object())) refs.Provides("pool kind", KindName(e->typePool()));
}

// The copy is made under the pool object and initialised before it is recorded. It comes back
// marked as in use, and the caller decides whether to free it.
engine::Object& PoolManager::MakeCopy(TypePool kind, engine::Vec3 pos, engine::Quat rot) {
  engine::Object* proto = Dictionary_Base.at(kind).Get();
  if (!proto) throw std::out_of_range("PoolManager: the prototype of kind " + KindName(kind) + " is gone");
  engine::Object& copy = runtime().Instantiate(proto->TemplateName(), &object());
  copy.transform().SetPosition(pos);
  copy.transform().SetRotation(rot);
  IPoolElement* e = ElementOf(copy);
  if (!e) throw std::logic_error("PoolManager: template " + proto->TemplateName() + " has no pool element");
  e->Init();
  Dictionary_IPoolElement[copy.Id()] = {e, kind, false, 0};
  return copy;
}

engine::Object& PoolManager::Get_element(TypePool typePool, engine::Vec3 posMir) {
  return Get_element(typePool, posMir, engine::Quat::Identity());
}

engine::Object& PoolManager::Get_element(TypePool typePool, engine::Vec3 posMir, engine::Quat rotMir) {
  auto listIt = Dictionary_Element.find(typePool);
  if (listIt == Dictionary_Element.end())
    throw std::out_of_range("PoolManager: no prototype of kind " + KindName(typePool));
  auto& list = listIt->second;
  engine::Object* obj = nullptr;
  while (!list.empty() && !obj) {  // skip copies destroyed by their users
    obj = list.back().Get();
    list.pop_back();
  }
  // The pool grows on demand: with 10 copies prepared and all of them out, the eleventh request
  // makes another, which joins the free list when handed back.
  if (!obj) obj = &MakeCopy(typePool, posMir, rotMir);
  Copy& c = Dictionary_IPoolElement[obj->Id()];
  c.free = false;
  // Raised before OnShow, because a timed element reads UseCount there and its timer later
  // compares that number.
  ++c.uses;
  obj->transform().SetPosition(posMir);
  obj->transform().SetRotation(rotMir);
  obj->SetActive(true);
  c.element->OnShow();
  return *obj;
}

void PoolManager::DoHide(engine::Object& element) {
  auto it = Dictionary_IPoolElement.find(element.Id());
  if (it == Dictionary_IPoolElement.end())
    throw std::out_of_range("PoolManager: " + element.Path() + " was not made by this pool");
  Copy& c = it->second;
  if (c.free) {
    // Handing back twice would put the copy on the free list twice and give it to two users.
    engine::Log::Warning("PoolManager: {} is already free; hand-back ignored", element.Path());
    return;
  }
  c.element->OnHide();
  // A user may have moved the copy elsewhere in the scene, so it returns under the pool.
  element.transform().SetParent(&transform(), true);
  element.SetActive(false);
  c.free = true;
  Dictionary_Element[c.kind].emplace_back(element);
}

// Handing back does not lower the count. A timer set during use 1 therefore sees 2 after a reuse
// and leaves the new user's copy alone.
unsigned PoolManager::UseCount(const engine::Object& element) const {
  auto it = Dictionary_IPoolElement.find(element.Id());
  return it == Dictionary_IPoolElement.end() ? 0 : it->second.uses;
}

// Counts list entries, so a copy destroyed while free is included until Get_element skips it.
size_t PoolManager::FreeCount(TypePool typePool) const {
  auto it = Dictionary_Element.find(typePool);
  return it == Dictionary_Element.end() ? 0 : it->second.size();
}

}  // namespace zonehold
