#pragma once
// Windows by kind: open, close (at once, or after a delay in real time), ask, and feed values.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"
#include "framework/windows/TypeWind.h"

namespace zonehold {

class IWindManager {
 public:
  virtual ~IWindManager() = default;
  // Every call naming a kind that no registered window has throws std::out_of_range.
  virtual void OpenWind(TypeWind typeWind) = 0;
  /// `time` 0 closes at once; otherwise the window is looked up and closed after `time` seconds
  /// of real time, whatever the time scale, and whatever happened to the window in between. A
  /// pending close cannot be cancelled; it is dropped only when the manager goes away.
  virtual void CloseWind(TypeWind typeWind, float time) = 0;
  virtual bool IsOpenWind(TypeWind typeWind) = 0;
  virtual bool IsOpenAnyWind() = 0;
  /// The open windows that lie between the menu's bars, by kind.
  virtual std::vector<TypeWind> OpenWindsBetweenBars() = 0;
  virtual void UpdateParam(TypeWind typeWind, float float1, int indexParam) = 0;
  virtual void UpdateParam(TypeWind typeWind, int32_t int1, int indexParam) = 0;
  virtual void UpdateParam(TypeWind typeWind, const std::string& string1, int indexParam) = 0;
  virtual void UpdateParam(TypeWind typeWind, engine::Color color1, int indexParam) = 0;
  virtual void UpdateParam(TypeWind typeWind, const engine::Sprite& sprite1, int indexParam) = 0;
};

}  // namespace zonehold
