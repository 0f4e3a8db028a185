#pragma once
// Readable names of C++ types, for diagnostics ("Resolve: no binding for ISceneState").
#include <string>
#include <typeinfo>

namespace engine {

/// The demangled name of a type_info, without namespace qualifiers of the engine or game.
std::string DemangledName(const std::type_info& info);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace engine
