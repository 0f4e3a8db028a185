#include "battle/arena/HeroLevelMark.h"

#include <algorithm>
#include <cmath>

namespace zonehold {

namespace {
constexpr float kPip = 0.19f;    // a pip's radius, a share of the shape's radius
constexpr float kStep = 0.45f;   // from one pip's centre to the next, likewise
// The board's camera leans over it and draws its triangles far to near: the shape stands a little in
// front of the cell under it (whose triangles would otherwise cover parts of it) and the pips in
// front of the shape, so each is drawn over what lies under it.
// Each is lifted along the camera's line of sight (it leans 40 degrees toward +y, as the arena view
// in templates/map.json does), so it still shows where it stands.
constexpr float kTilt = 40 * 0.017453292f;
engine::Vec3 Lift(float x, float y, float by) { return {x, y - by * std::sin(kTilt), -by * std::cos(kTilt)}; }
constexpr float kShapeLift = 0.8f;
constexpr float kPipLift = 1.2f;
constexpr engine::Color kPipColor{0.06f, 0.06f, 0.1f, 1};
}  // namespace

engine::Mesh HeroLevelLook(float radius, int sides, int level) {
  engine::Mesh m = engine::Mesh::Disc(radius, sides, Lift(0, 0, kShapeLift));
  m.colors.assign(m.vertices.size(), engine::Color::White());
  int n = std::clamp(level, 0, 5);
  for (int i = 0; i < n; ++i) {
    float x = (float(i) - float(n - 1) / 2) * kStep * radius;
    engine::Mesh pip = engine::Mesh::Disc(kPip * radius, 8, Lift(x, 0, kPipLift));
    int first = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), pip.vertices.begin(), pip.vertices.end());
    m.uv.insert(m.uv.end(), pip.uv.begin(), pip.uv.end());
    m.colors.insert(m.colors.end(), pip.vertices.size(), kPipColor);
    for (int t : pip.triangles) m.triangles.push_back(first + t);
  }
  return m;
}

}  // namespace zonehold
