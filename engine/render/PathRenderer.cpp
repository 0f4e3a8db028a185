#include "engine/render/PathRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

Mesh BuildPathMesh(const std::vector<Vec3>& input, const PathShape& shape) {
  std::vector<Vec3> p;
  p.reserve(input.size() + 1);
  for (const Vec3& v : input)
    if (p.empty() || (v.xy() - p.back().xy()).SqrLength() > 1e-12f) p.push_back(v);
  bool loop = shape.loop;
  if (loop && p.size() > 2 && (p.front().xy() - p.back().xy()).SqrLength() <= 1e-12f) p.pop_back();
  Mesh m;
  if (p.size() < 2) return m;
  if (p.size() < 3) loop = false;
  size_t n = p.size();
  float half = shape.width / 2;

  // Length along the path to every point (and, for a loop, back to the first).
  std::vector<float> along(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    if (i == n && !loop) break;
    along[i] = along[i - 1] + Vec2::Distance(p[i - 1].xy(), p[i % n].xy());
  }
  float total = loop ? along[n] : along[n - 1];
  // Only the offsets' fractions move the texture; an offset scrolled for a long time stays precise.
  const float offsetU = shape.textureOffset.x - std::floor(shape.textureOffset.x);
  auto uOf = [&](float s) {
    float u = shape.textureTiling > 0 ? s / shape.textureTiling : (total > 0 ? s / total : 0);
    return u + offsetU;
  };

  // The two edges of the strip at every point (a loop repeats its first point at the end).
  size_t rows = loop ? n + 1 : n;
  std::vector<Vec3> left(rows), right(rows);
  std::vector<float> u(rows);
  for (size_t r = 0; r < rows; ++r) {
    size_t i = r % n;
    bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
    Vec2 dPrev = hasPrev ? (p[i].xy() - p[(i + n - 1) % n].xy()).Normalized() : Vec2{};
    Vec2 dNext = hasNext ? (p[(i + 1) % n].xy() - p[i].xy()).Normalized() : Vec2{};
    Vec2 nPrev = Perp(hasPrev ? dPrev : dNext), nNext = Perp(hasNext ? dNext : dPrev);
    Vec2 miter = (nPrev + nNext).Normalized();
    float len = half;
    if (miter.SqrLength() < 0.5f) {
      miter = nPrev;  // the path turns back on itself
    } else {
      // Sharp corners would send the mitre far out; it is limited to four half-widths.
      len = half / std::max(Vec2::Dot(miter, nPrev), 0.25f);
    }
    Vec2 off = miter * len;
    left[r] = {p[i].x + off.x, p[i].y + off.y, p[i].z};
    right[r] = {p[i].x - off.x, p[i].y - off.y, p[i].z};
    u[r] = uOf(r == n ? total : along[i]);
  }

  // One quad per stretch between texture seams, so every UV stays inside the texture: a repeating
  // texture does not rely on the backend wrapping coordinates. A seam found by rounding leaves a
  // coordinate a hair outside [0, 1], which the backend refuses (the whole strip): each is clamped.
  float v0 = shape.textureOffset.y, v1 = 1 + shape.textureOffset.y;
  auto inside = [](float u) { return std::clamp(u, 0.0f, 1.0f); };
  auto emit = [&](Vec3 la, Vec3 ra, float ua, Vec3 lb, Vec3 rb, float ub) {
    int a = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {la, ra, lb, rb});
    m.uv.insert(m.uv.end(), {{ua, v0}, {ua, v1}, {ub, v0}, {ub, v1}});
    m.triangles.insert(m.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  };
  for (size_t r = 1; r < rows; ++r) {
    float ua = u[r - 1], ub = u[r];
    float span = ub - ua;
    float t = 0;
    while (t < 1) {
      float uAt = ua + span * t;
      float seam = std::floor(uAt + 1e-6f);
      float tEnd = span > 1e-9f ? std::min(1.0f, (seam + 1 - ua) / span) : 1.0f;
      if (tEnd <= t) tEnd = 1;
      emit(Vec3::Lerp(left[r - 1], left[r], t), Vec3::Lerp(right[r - 1], right[r], t), inside(uAt - seam),
           Vec3::Lerp(left[r - 1], left[r], tEnd), Vec3::Lerp(right[r - 1], right[r], tEnd),
           inside(ua + span * tEnd - seam));
      t = tEnd;
    }
  }
  return m;
}

void PathRenderer::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  dirty_ = true;
}

const Mesh& PathRenderer::PathMesh() {
  if (dirty_ || !(built_ == shape)) {
    mesh_ = BuildPathMesh(points_, shape);
    built_ = shape;
    dirty_ = false;
  }
  return mesh_;
}

void PathRenderer::Draw(const CameraView& view, IDrawTarget& target) {
  const Mesh& m = PathMesh();
  if (m.triangles.empty()) return;
  Project(view, useWorldSpace ? Mat4::Identity() : transform().LocalToWorld(), m.vertices.data(), m.vertices.size(),
          color);
  for (size_t i = 0; i < m.uv.size(); ++i) view.vertices[i].uv = {m.uv[i].x, 1 - m.uv[i].y};
  Submit(view, target, m.triangles.data(), static_cast<int>(m.triangles.size()), texture);
}

Vec3 PathRenderer::SortPoint() const {
  if (points_.empty()) return transform().Position();
  Vec3 sum;
  for (const Vec3& p : points_) sum += p;
  sum = sum / static_cast<float>(points_.size());
  return useWorldSpace ? sum : transform().TransformPoint(sum);
}

}  // namespace engine
