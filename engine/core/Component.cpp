/*
 * Keeps a component's own switch and passes enabling and destruction on to the runtime once the
 * component belongs to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;


// typeid of the dereferenced pointer gives the derived class, since Component is polymorphic.
std::string Component::Name() const { return DemangledName(typeid(*this)); }
std::string Component::Path() const { return (object_ ? object_->Path() : std::string("?")) + "/" + Name(); }

void Component::MarkTreeChanged() {
  if (transform_) transform_->MarkChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation, or under an inactive object, only the flag changes.
  if (!object_ || !object_->ActiveInHierarchy() || !IsCreated()) return;
  Runtime& rt = runtime();
  if (enabled) rt.EnableComponent(*this);
  else rt.DisableComponent(*this);
}

void Component::Destroy() {
  if (object_) runtime().RequestDestroy(*this);
}

void Component::DestroyAndDisable() {
  if (!object_) return;
  Runtime& rt = runtime();
  rt.RequestDestroy(*this);
  rt.DisableComponent(*this);
}

}  // namespace engine
