#pragma once
// One-shot banners by kind. Every call naming a kind without a banner throws std::out_of_range.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"
#include "framework/overlays/TypeUIJust.h"

namespace zonehold {

class IUIJustManager {
 public:
  virtual ~IUIJustManager() = default;
  /// Puts the banners' state on the stack when it is not there, then shows the banner.
  virtual void ShowUIJust(TypeUIJust typeUIJust) = 0;
  /// Hides the banner; 3 s of real time later the banners' state leaves the stack if no banner
  /// is shown by then.
  virtual void HideUIJust(TypeUIJust typeUIJust) = 0;
  virtual void UpdateParam(TypeUIJust typeUIJust, float float1, int indexParam) = 0;
  virtual void UpdateParam(TypeUIJust typeUIJust, int32_t int1, int indexParam) = 0;
  virtual void UpdateParam(TypeUIJust typeUIJust, const std::string& string1, int indexParam) = 0;
  virtual void UpdateParam(TypeUIJust typeUIJust, engine::Color color1, int indexParam) = 0;
  virtual void UpdateParam(TypeUIJust typeUIJust, const engine::Sprite& sprite1, int indexParam) = 0;
};

}  // namespace zonehold
