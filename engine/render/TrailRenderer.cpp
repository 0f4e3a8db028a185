/*
 * Records the object's position as it moves and hands the recorded path to the base renderer,
 * oldest point first.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::Clear() {
  samples_.clear();
  SetPoints({});
}

void TrailRenderer::OnEnable() {
  Clear();
  PathRenderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
  double now = Component::time().time;
  Vec3 p = transform().Position();
  bool changed = false;
  // After a move of 0.05 with a spacing of 0.1, nothing is added.
  if (samples_.empty() || Vec3::Distance(samples_.back().point, p) >= minVertexDistance) {
    samples_.push_back({p, now});
    changed = true;
  }
  while (samples_.size() > 1 && now - samples_.front().at > time) {
    samples_.pop_front();
    changed = true;
  }
  if (!changed) return;
  std::vector<Vec3> points;
  points.reserve(samples_.size() + 1);
  for (const Sample& s : samples_) points.push_back(s.point);
  // Reached when only expiry changed the path: the strip still ends at the object.
  if (Vec3::Distance(points.back(), p) > 0) points.push_back(p);
  useWorldSpace = true;
  SetPoints(std::move(points));
}

}  // namespace engine
