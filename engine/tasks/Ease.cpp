/*
 * Turns linear progress into eased progress and converts curves to and from their names. EaseValue
 * settles both end points before it picks a formula, and hands the bounce and elastic curves to
 * the helpers above it. The name table shares its index with the enum, so EaseName indexes it
 * directly and ParseEase casts a found position back. Nothing here keeps state between calls.
 */
#include "engine/tasks/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness (7.5625 is 2.75 squared), each shifted and raised so that
// neighbours meet at 1: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The quarter-period shift s puts the sine at -1 for t = 0, so the curve starts at 1 - 1 = 0. At t
// = 1 the decay factor is still 2^-10, hence the exact return.
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = kElasticPeriod / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPiF) / kElasticPeriod) + 1;
}

// Equals 1 - OutElastic(1 - t): the quarter-period shift turns the sine into a negated cosine,
// which is the same for t and -t.
float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = kElasticPeriod / 4;
  t -= 1;
  return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPiF) / kElasticPeriod));
}

// Must keep the enum's order: the assert below compares only the number of entries, so two swapped
// names would still build.
constexpr std::string_view kNames[] = {
    "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo", "InCirc",       "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",   "InOutElastic", "InBack", "OutBack",      "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(std::size(kNames) == static_cast<size_t>(Ease::kCount));
}  // namespace

float EaseValue(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine: return std::sin(t * kPiF / 2);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // For power n each half is scaled by 2^(n-1) so that both meet at 0.5: here 2 * 0.25 and 1 - 2
    // * 0.25.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
    case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { float u = 1 - t; return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = 1 - t; return 1 - u * u * u * u * u; }
    case Ease::InOutQuint: { float u = 1 - t; return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u; }
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return t < 0.5f ? InElastic(2 * t) / 2 : (OutElastic(2 * t - 1) + 1) / 2;
    // Negative while t is below 1.70158 / 2.70158, about 0.63.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::kCount: break;
  }
  // Reached by kCount or a value outside the enum, which thus act as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
