/*
 * Records an object's own state and passes changes of layer, activity, components and destruction
 * to the runtime of its scene. The hierarchy lives in the transform, and the searches for a
 * container and a path climb it through Parent.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this, scene.runtime().transformChanges_) {
  Track(scene.runtime().Handles());
}

Object::~Object() = default;

void Object::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  scene_->runtime().NoteLayerChange();
}

Object* Object::Parent() const {
  Transform* p = transform_.Parent();
  return p ? &p->object() : nullptr;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Object* parent = Parent();
  // A root object takes its scene's liveness in place of a parent's.
  bool parentLive = parent ? parent->activeInHierarchy_ : scene_->IsLive();
  // Below an inactive parent only the flag changes.
  if (!parentLive) return;
  Runtime& rt = scene_->runtime();
  if (active) rt.ActivateTree(*this);
  else rt.DeactivateTree(*this);
}

// The back pointers and tracking are set before OnAttached, so the runtime receives a fully
// connected component.
void Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->transform_ = &transform_;
  c->runtime_ = &scene_->runtime();
  c->time_ = &c->runtime_->time();
  c->Track(scene_->runtime().Handles());
  // Taken before the move, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  transform_.MarkChanged();
  scene_->runtime().OnAttached(ref);
}

void Object::Destroy() { scene_->runtime().RequestDestroy(*this); }

Container& Object::CreateContainer(std::string name) {
  // The search starts at the parent, so a container being replaced here never becomes the parent
  // of its successor.
  Container* above = Parent() ? &Parent()->NearestContainer() : &scene_->container();
  container_ = std::make_unique<Container>(above, name.empty() ? name_ : std::move(name));
  return *container_;
}

Container& Object::NearestContainer() const {
  for (const Object* o = this; o; o = o->Parent())
    if (o->container_) return *o->container_;
  return scene_->container();
}

std::string Object::Path() const {
  std::string p = name_;
  // Puts each ancestor in front: "hand" below "arm" below "body" gives "body/arm/hand".
  for (const Object* o = Parent(); o; o = o->Parent()) p = o->name_ + "/" + p;
  return p;
}

}  // namespace engine
