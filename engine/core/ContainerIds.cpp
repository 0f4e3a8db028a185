// Bindings of a container under a text identifier.
#include "engine/core/Container.h"
#include "engine/core/Log.h"

namespace engine {

void Container::BindIdRaw(std::type_index type, const std::string& id, void* instance, const std::string& typeName) {
  // emplace leaves an existing entry as it is, so the first instance bound under this pair stays;
  // binding that same instance again logs nothing.
  auto [it, added] = idBindings_.emplace(std::make_pair(type, id), instance);
  if (!added && it->second != instance)
    Log::Error("Bind: {} \"{}\" is already bound in {}; the second binding is ignored", typeName, id, name_);
}

void* Container::FindIdRaw(std::type_index type, const std::string& id) const {
  for (const Container* c = this; c; c = c->parent_) {
    auto it = c->idBindings_.find({type, id});
    // The nearest container wins: its binding hides one for the same pair in a parent.
    if (it != c->idBindings_.end()) return it->second;
  }
  return nullptr;
}

}  // namespace engine
