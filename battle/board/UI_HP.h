#pragma once
// The health bar over a house: hidden until the house is first hit, hidden again when it dies.
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class UiGroup;
class Slider;
}  // namespace engine

namespace zonehold {

class UI_HP : public AbstractBehaviour {
 public:
  /// The group on the bar's own object and the first slider below it, taken when created.
  engine::UiGroup* myUiGroup = nullptr;
  engine::Slider* mySlider = nullptr;

  /// Shows the bar at `value` (health over its maximum).
  void SetHP(float value);
  void HideHP();
  bool IsShown() const;

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
