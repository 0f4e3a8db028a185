#pragma once
#include <any>

namespace zonehold {

class IColorManager {
 public:
  virtual ~IColorManager() = default;
  /// Registers a boxed ColorManager::ObjColor; any other kind of value is logged and ignored.
  virtual void Reg_ObjColor(const std::any& objColor) = 0;
  /// Puts one randomly drawn alternative, the same index for every entry, into each entry's slot.
  virtual void Set_RandomMaterial() = 0;
};

}  // namespace zonehold
