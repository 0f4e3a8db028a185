#pragma once
// Easing curves for tweens: the usual Penner set, each mapping progress t in [0, 1] to an eased
// fraction (0 at 0, 1 at 1; back and elastic curves leave [0, 1] in between). Back curves use the
// overshoot 1.70158; elastic curves amplitude 1 and period 0.3.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  kCount
};

/// The eased fraction of progress `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);
/// "OutQuad" and kin, as editor data names them.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
