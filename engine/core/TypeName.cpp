#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string s = (status == 0 && name) ? name.get() : info.name();
  // Drop our own namespace prefixes: diagnostics read better as "SceneState" than "engine::SceneState".
  for (const char* prefix : {"engine::", "zonehold::"}) {
    std::string p = prefix;
    for (size_t at; (at = s.find(p)) != std::string::npos;) s.erase(at, p.size());
  }
  return s;
}

}  // namespace engine
