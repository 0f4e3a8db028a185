#pragma once
#include "engine/core/Math.h"

namespace zonehold {

/// A price text's colour in the menu: white when the player can pay, red when not.
constexpr engine::Color PriceColor(bool canPay) { return canPay ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1}; }

}  // namespace zonehold
