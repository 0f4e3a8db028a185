#pragma once
// Values fed to a UI element by position rather than by name: "the element's second float". What
// each position means is the element's own (its templates, or a window's own code).
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"

namespace zonehold {

class IUIElemExtension {
 public:
  virtual ~IUIElemExtension() = default;
  /// Prepares the element; its owner calls it once before the first update.
  virtual void Init() = 0;
  virtual void UpdateParam(float float1, int indexParam) = 0;
  virtual void UpdateParam(int32_t int1, int indexParam) = 0;
  virtual void UpdateParam(const std::string& string1, int indexParam) = 0;
  /// A picture.
  virtual void UpdateParam(const engine::Sprite& sprite1, int indexParam) = 0;
  /// An RGBA colour.
  virtual void UpdateParam(engine::Color color1, int indexParam) = 0;
};

}  // namespace zonehold
