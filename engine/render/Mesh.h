#pragma once
// Meshes and materials of the world: triangles over vertex positions, with optional UVs, colours and
// normals, split into sub-meshes that each take a material of their renderer.
//
// Faces: a triangle (a, b, c) faces the side that Cross(b - a, c - a) points to; seen from that
// side its corners run clockwise on the screen. Renderers cull the other side unless the material
// is two-sided.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"

namespace engine {

enum class MeshTopology { Triangles };

/// A range of a mesh's index list drawn with one material. Only the first three fields are used;
/// the others are kept as given (zero when made here).
struct SubMeshDescriptor {
  int indexStart = 0;
  int indexCount = 0;
  MeshTopology topology = MeshTopology::Triangles;
  int baseVertex = 0;
  int firstVertex = 0;
  int vertexCount = 0;
  Bounds bounds{};
  constexpr bool operator==(const SubMeshDescriptor&) const = default;
};

/// Vertex arrays and a triangle list. `uv`, `colors` and `normals` are either empty or one per
/// vertex; UV (0, 0) is the texture's bottom-left corner. `triangles` holds 32-bit indices, three per
/// triangle, of all sub-meshes one after another; with no descriptors the whole list is sub-mesh 0.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  std::vector<Vec3> normals;
  std::vector<SubMeshDescriptor> subMeshes;
  /// Local bounds, as last recalculated.
  Bounds bounds{};

  /// Empty when the arrays fit together (lengths, index and sub-mesh ranges, finite numbers), else
  /// what is wrong with them.
  std::string Problem() const;
  /// Empties every array and the bounds.
  void Clear();

  void SetVertices(std::span<const Vec3> positions) { vertices.assign(positions.begin(), positions.end()); }
  void SetUVs(std::span<const Vec2> uvs) { uv.assign(uvs.begin(), uvs.end()); }
  /// Replaces every index with `indices`, as sub-mesh 0 (one descriptor).
  void SetTriangles(std::span<const int> indices);
  /// Replaces sub-mesh `subMesh`'s indices (the ones after it move along); `subMesh` equal to the
  /// count appends a sub-mesh. False (nothing changes) for another index.
  bool SetTriangles(std::span<const int> indices, int subMesh);
  /// Replaces the descriptors; Problem() tells when they do not fit the index list.
  void SetSubMeshes(std::span<const SubMeshDescriptor> descriptors) {
    subMeshes.assign(descriptors.begin(), descriptors.end());
  }
  int SubMeshCount() const { return subMeshes.empty() ? (triangles.empty() ? 0 : 1) : static_cast<int>(subMeshes.size()); }
  /// Sub-mesh `i`'s descriptor (the whole list for a mesh without descriptors).
  SubMeshDescriptor SubMesh(int i) const;
  /// A copy of sub-mesh `i`'s indices (empty for an index out of range).
  std::vector<int> Indices(int subMesh) const;

  /// One normal per vertex: the sum of the face normals of the triangles using it, weighted by
  /// their area, made unit length (zero for a vertex no triangle uses).
  void RecalculateNormals();
  /// The box around every vertex (zero for an empty mesh).
  void RecalculateBounds();
  /// Kept for callers that ask for it: vertex and index order stay as they are.
  void Optimize() {}

  /// An axis-aligned rectangle in the xy plane centred on `centre`, UVs over the whole texture,
  /// facing -z.
  static Mesh Quad(Vec2 size, Vec3 centre = {});
  /// A filled regular polygon in the xy plane, `sides` >= 3, facing -z.
  static Mesh Disc(float radius, int sides, Vec3 centre = {});
  /// A box of `size` centred on `centre`, each face with its own four vertices, facing out.
  static Mesh Box(Vec3 size, Vec3 centre = {});
};

/// How a mesh is coloured: a colour that tints the vertex colours, an optional texture, named
/// vectors, and whether both faces are drawn.
struct Material {
  Color color = Color::White();
  TextureId texture = 0;
  bool twoSided = false;

  /// Sets a named vector; "_Color" is `color`.
  void SetVector(std::string_view name, Color value);
  /// The named vector, or zero when it was never set ("_Color" is `color`).
  Color GetVector(std::string_view name) const;

  /// The named vectors other than "_Color", in the order first set.
  std::vector<std::pair<std::string, Color>> vectors;
};

}  // namespace engine
