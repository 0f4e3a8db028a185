/*
 * Owns a scene's objects in one flat list, while the tree lives in the transforms' parent links.
 * Creation adopts an object into the list before parenting it; roots are found by scanning for
 * objects without a parent. Each object stores its list index, which adoption and release keep
 * exact.
 */
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex, Container* parentContainer)
    : runtime_(runtime), name_(name), buildIndex_(buildIndex), container_(parentContainer, buildIndex < 0 ? std::string("project") : "scene " + name) {}

Scene::~Scene() = default;

const nlohmann::json& Scene::Data() const {
  static const nlohmann::json none;
  return data_ ? *data_ : none;
}


Object& Scene::CreateObject(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *o;
  Adopt(std::move(o));
  if (parent) ref.transform().SetParent(&parent->transform(), false);
  // A root takes the scene's live flag in place of a parent's state, so one made during assembly
  // starts inactive in the hierarchy.
  ref.activeInHierarchy_ = ref.activeSelf_ && (parent ? parent->activeInHierarchy_ : live_);
  return ref;
}

void Scene::Adopt(std::unique_ptr<Object> o) {
  o->scene_ = this;
  o->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(o));
}

std::unique_ptr<Object> Scene::Release(Object& o) {
  size_t i = o.sceneIndex_;
  std::unique_ptr<Object> out = std::move(objects_[i]);
  // The last object fills the gap, so nothing shifts but scene order changes: releasing A from A,
  // B, C leaves C, B.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  return out;
}

std::vector<Object*> Scene::RootObjects() const {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->Parent()) roots.push_back(o.get());
  return roots;
}

Object* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  Object* cur = nullptr;
  for (auto& o : objects_)
    if (!o->Parent() && o->Name() == head) { cur = o.get(); break; }
  // The first match at each level is final: for "Canvas/Button" only the first root named Canvas
  // is searched.
  while (cur && slash != std::string_view::npos) {
    path = path.substr(slash + 1);
    slash = path.find('/');
    head = path.substr(0, slash);
    Object* next = nullptr;
    for (Transform* ch : cur->transform().Children())
      if (ch->object().Name() == head) { next = &ch->object(); break; }
    cur = next;
  }
  return cur;
}

}  // namespace engine
