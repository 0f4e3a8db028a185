#pragma once
#include <string>

namespace zonehold {

enum class TypeEffect : int { DropWater = 10, Toxic = 11 };

/// The kind's name ("DropWater", "Toxic"); empty for any other value.
inline std::string TypeEffectName(TypeEffect t) {
  switch (t) {
    case TypeEffect::DropWater: return "DropWater";
    case TypeEffect::Toxic: return "Toxic";
  }
  return {};
}

}  // namespace zonehold
