/*
 * Checks, edits and builds indexed triangle meshes, and stores a material's named vectors. The
 * arrays are public and can be changed directly, so they may disagree until Problem is asked.
 * Sub-meshes are ranges of one shared index list: replacing one range shifts those behind it, and
 * a mesh without descriptors is read as a single range. Normals and bounds do not follow vertex
 * edits until they are recalculated. Of the shape builders, only Box fills in both.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"

namespace engine {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// Returns the first problem found. Lengths come before contents, and negative values are tested
// before the casts to size_t, which would turn them into huge numbers. Sub-mesh ranges may overlap
// or leave gaps; that is not reported.
std::string Mesh::Problem() const {
  if (triangles.size() % 3 != 0) return Format("{} triangle indices is not a multiple of 3", triangles.size());
  if (!uv.empty() && uv.size() != vertices.size())
    return Format("{} UVs for {} vertices", uv.size(), vertices.size());
  if (!colors.empty() && colors.size() != vertices.size())
    return Format("{} colours for {} vertices", colors.size(), vertices.size());
  if (!normals.empty() && normals.size() != vertices.size())
    return Format("{} normals for {} vertices", normals.size(), vertices.size());
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      return Format("triangle index {} outside {} vertices", i, vertices.size());
  for (size_t i = 0; i < subMeshes.size(); ++i) {
    const SubMeshDescriptor& s = subMeshes[i];
    if (s.indexStart < 0 || s.indexCount < 0 ||
        static_cast<size_t>(s.indexStart) + static_cast<size_t>(s.indexCount) > triangles.size())
      return Format("sub-mesh {} covers indices {} to {} of {}", i, s.indexStart,
                    static_cast<long long>(s.indexStart) + s.indexCount, triangles.size());
    if (s.indexCount % 3 != 0) return Format("sub-mesh {} has {} indices, not a multiple of 3", i, s.indexCount);
  }
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!Finite(vertices[i])) return Format("vertex {} is not a finite point", i);
  for (size_t i = 0; i < uv.size(); ++i)
    if (!Finite(uv[i])) return Format("UV {} is not finite", i);
  for (size_t i = 0; i < normals.size(); ++i)
    if (!Finite(normals[i])) return Format("normal {} is not finite", i);
  return {};
}

void Mesh::Clear() {
  vertices.clear();
  triangles.clear();
  uv.clear();
  colors.clear();
  normals.clear();
  subMeshes.clear();
  bounds = {};
}

void Mesh::SetTriangles(std::span<const int> indices) {
  triangles.assign(indices.begin(), indices.end());
  // The descriptor is made even for an empty list, so the count is then 1, whereas a mesh with
  // neither indices nor descriptors counts 0.
  subMeshes.assign(1, SubMeshDescriptor{0, static_cast<int>(triangles.size())});
}

bool Mesh::SetTriangles(std::span<const int> indices, int subMesh) {
  int count = SubMeshCount();
  if (subMesh < 0 || subMesh > count) return false;
  // Writes down the implied sub-mesh 0 before the descriptors are used. Without this, an appended
  // range would itself become sub-mesh 0 and the triangles already there would belong to none.
  if (subMeshes.empty() && count == 1) subMeshes.push_back({0, static_cast<int>(triangles.size())});
  if (subMesh == count) {
    // The start is the list's length before the insert, so the descriptor has to be made first.
    subMeshes.push_back({static_cast<int>(triangles.size()), static_cast<int>(indices.size())});
    triangles.insert(triangles.end(), indices.begin(), indices.end());
    return true;
  }
  SubMeshDescriptor& s = subMeshes[static_cast<size_t>(subMesh)];
  // SetSubMeshes accepts ranges that do not fit the list; clamping both ends keeps the erase
  // inside it.
  size_t start = std::min(static_cast<size_t>(std::max(0, s.indexStart)), triangles.size());
  size_t end = std::min(start + static_cast<size_t>(std::max(0, s.indexCount)), triangles.size());
  triangles.erase(triangles.begin() + static_cast<std::ptrdiff_t>(start), triangles.begin() + static_cast<std::ptrdiff_t>(end));
  triangles.insert(triangles.begin() + static_cast<std::ptrdiff_t>(start), indices.begin(), indices.end());
  // Example: ranges 0 to 6 and 6 to 9, with the first replaced by 3 indices. The delta is -3 and
  // the second range now starts at 3.
  int delta = static_cast<int>(indices.size()) - static_cast<int>(end - start);
  // `s` itself is left out because an empty range starts at its own end and would otherwise be
  // moved along with the later ones.
  for (SubMeshDescriptor& o : subMeshes)
    if (&o != &s && o.indexStart >= static_cast<int>(end)) o.indexStart += delta;
  s.indexCount = static_cast<int>(indices.size());
  return true;
}

// An index out of range gives a descriptor with a count of 0, which Indices turns into an empty
// list.
SubMeshDescriptor Mesh::SubMesh(int i) const {
  if (subMeshes.empty()) return i == 0 ? SubMeshDescriptor{0, static_cast<int>(triangles.size())} : SubMeshDescriptor{};
  if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
  return subMeshes[static_cast<size_t>(i)];
}

std::vector<int> Mesh::Indices(int subMesh) const {
  SubMeshDescriptor s = SubMesh(subMesh);
  if (s.indexStart < 0 || s.indexCount <= 0 ||
      static_cast<size_t>(s.indexStart) + static_cast<size_t>(s.indexCount) > triangles.size())
    return {};
  return {triangles.begin() + s.indexStart, triangles.begin() + s.indexStart + s.indexCount};
}

// Adds up unnormalised face normals per vertex, then scales each sum to unit length. Triangles
// with an index out of range are skipped, and leftover indices that make no full triangle are
// ignored.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  size_t n = vertices.size();
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
        static_cast<size_t>(c) >= n)
      continue;
    // The cross product's length is twice the area: larger faces weigh more.
    Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& v : normals) {
    float l = v.Length();
    // The length is 0 when no face touched the vertex or its faces cancelled out, and not finite
    // after an overflow. Both give a zero normal instead of a division that yields NaN.
    v = l > 0 && std::isfinite(l) ? v / l : Vec3{};
  }
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starts from a real vertex, not from zero, which would pull the origin into the box of a mesh
  // lying away from it.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

Mesh Mesh::Quad(Vec2 size, Vec3 c) {
  float hx = size.x / 2, hy = size.y / 2;
  Mesh m;
  m.vertices = {{c.x - hx, c.y - hy, c.z}, {c.x + hx, c.y - hy, c.z}, {c.x + hx, c.y + hy, c.z}, {c.x - hx, c.y + hy, c.z}};
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // For a size of (2, 4), the first triangle's edges are (2, 4) and (2, 0); their cross product
  // has z = 2*0 - 4*2 = -8, so it faces -z.
  m.triangles = {0, 2, 1, 0, 3, 2};
  return m;
}

// A fan: vertex 0 is the centre and 1 to `sides` run round the rim. Fewer than 3 sides are raised
// to 3.
Mesh Mesh::Disc(float radius, int sides, Vec3 c) {
  if (sides < 3) sides = 3;
  Mesh m;
  m.vertices.push_back(c);
  m.uv.push_back({0.5f, 0.5f});
  for (int i = 0; i < sides; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    m.vertices.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z});
    m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    // The modulo closes the fan on the first rim vertex: with 4 sides the last triangle is (0, 1,
    // 4). Naming the next rim vertex before the current one makes it face -z.
    m.triangles.insert(m.triangles.end(), {0, 1 + (i + 1) % sides, 1 + i});
  }
  return m;
}

// Corners are not shared between faces, giving 24 vertices, so that each keeps its own face's
// normal and full UVs.
Mesh Mesh::Box(Vec3 size, Vec3 c) {
  Mesh m;
  Vec3 h = size * 0.5f;
  // Each face: its outward normal and two axes along it, so that the corners run clockwise seen
  // from outside.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    // Index of this face's first vertex (0, 4, 8 and so on), taken before its corners are added.
    int base = static_cast<int>(m.vertices.size());
    // Scaling per component picks the half size along each axis: for a size of (2, 4, 6), the +x
    // face's centre lies 1 out along x, du is (0, 0, 3) and dv is (0, 2, 0).
    Vec3 centre = c + Vec3::Scale(n, h);
    Vec3 du = Vec3::Scale(u, h), dv = Vec3::Scale(v, h);
    m.vertices.insert(m.vertices.end(), {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv});
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  m.RecalculateBounds();
  return m;
}

// "_Color" goes to the field and stays out of the list, so the two cannot disagree. Another name
// already present is overwritten in place, which keeps the order of first setting.
void Material::SetVector(std::string_view name, Color value) {
  if (name == "_Color") {
    color = value;
    return;
  }
  for (auto& [n, v] : vectors)
    if (n == name) {
      v = value;
      return;
    }
  vectors.emplace_back(std::string(name), value);
}

Color Material::GetVector(std::string_view name) const {
  if (name == "_Color") return color;
  for (const auto& [n, v] : vectors)
    if (n == name) return v;
  return Color::Clear();
}

}  // namespace engine
