#pragma once
// An editor curve: keys (time, value) joined by straight lines, read on [0, 1]. Without keys it is
// the line from (0, 0) to (1, 1); before the first key and after the last it keeps their values.
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

class Curve {
 public:
  struct Key {
    float time = 0, value = 0;
  };

  Curve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }

  /// The value at `t`, clamped to [0, 1] first (a t that is no number reads 0).
  float Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
  }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
