#include "engine/render/Mesh.h"

#include "engine/core/Format.h"

namespace engine {

std::string Mesh::Problem() const {
  if (triangles.size() % 3 != 0) return Format("{} triangle indices is not a multiple of 3", triangles.size());
  if (!uv.empty() && uv.size() != vertices.size())
    return Format("{} UVs for {} vertices", uv.size(), vertices.size());
  if (!colors.empty() && colors.size() != vertices.size())
    return Format("{} colours for {} vertices", colors.size(), vertices.size());
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      return Format("triangle index {} outside {} vertices", i, vertices.size());
  return {};
}

Mesh Mesh::Quad(Vec2 size, Vec3 c) {
  float hx = size.x / 2, hy = size.y / 2;
  Mesh m;
  m.vertices = {{c.x - hx, c.y - hy, c.z}, {c.x + hx, c.y - hy, c.z}, {c.x + hx, c.y + hy, c.z}, {c.x - hx, c.y + hy, c.z}};
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

Mesh Mesh::Disc(float radius, int sides, Vec3 c) {
  if (sides < 3) sides = 3;
  Mesh m;
  m.vertices.push_back(c);
  m.uv.push_back({0.5f, 0.5f});
  for (int i = 0; i < sides; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    m.vertices.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z});
    m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    m.triangles.insert(m.triangles.end(), {0, 1 + i, 1 + (i + 1) % sides});
  }
  return m;
}

}  // namespace engine
