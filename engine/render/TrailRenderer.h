#pragma once
// A trail: the path its object moved along over the last `time` seconds of game time, drawn as a
// strip of `shape.width`. It starts empty whenever it is enabled, so hiding its object and showing
// it again (a pooled shot or cube relaunched) never joins old and new paths.
#include <deque>

#include "engine/render/PathRenderer.h"

namespace engine {

class TrailRenderer : public PathRenderer {
 public:
  /// Seconds a point of the path stays.
  float time = 0.4f;
  /// A new point is recorded once the object has moved this far from the last one.
  float minVertexDistance = 0.1f;

  TrailRenderer() { WantCallbacks(kLateUpdate); }
  /// Forgets the path.
  void Clear();
  size_t PointCount() const { return samples_.size(); }

  void LateUpdate() override;
  void OnEnable() override;

 private:
  struct Sample {
    Vec3 point;
    double at;
  };
  std::deque<Sample> samples_;
};

}  // namespace engine
