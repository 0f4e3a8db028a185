/*
 * Keeps the container's plain bindings as untyped pointers, finds them by walking from a container
 * up through its parents, and writes that same walk out as text for error messages.
 */
#include "engine/core/Container.h"

#include "engine/core/Log.h"

namespace engine {

void Container::BindRaw(std::type_index type, void* instance, const std::string& typeName) {
  auto [it, added] = bindings_.emplace(type, instance);
  // Binding the same pointer again passes silently; only a different instance is logged.
  if (!added && it->second != instance)
    Log::Error("Bind: {} is already bound in {}; the second binding is ignored", typeName, name_);
}

void* Container::FindRaw(std::type_index type) const {
  for (const Container* c = this; c; c = c->parent_) {
    auto it = c->bindings_.find(type);
    if (it != c->bindings_.end()) return it->second;
  }
  return nullptr;
}

std::string Container::Chain() const {
  std::string s;
  for (const Container* c = this; c; c = c->parent_) {
    if (!s.empty()) s += " -> ";
    s += c->name_;
  }
  return s;
}

}  // namespace engine
