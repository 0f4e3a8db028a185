#pragma once
// Meshes and materials of the world: triangles over vertex positions, with optional UVs and colours.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"

namespace engine {

/// Vertex arrays and a triangle list. `uv` and `colors` are either empty or one per vertex; UV (0, 0)
/// is the texture's bottom-left corner.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  std::vector<Vec2> uv;
  std::vector<Color> colors;

  /// Empty when the arrays fit together, else what is wrong with them.
  std::string Problem() const;
  void Clear() { vertices.clear(); triangles.clear(); uv.clear(); colors.clear(); }

  /// An axis-aligned rectangle in the xy plane centred on `centre`, UVs over the whole texture.
  static Mesh Quad(Vec2 size, Vec3 centre = {});
  /// A filled regular polygon in the xy plane, `sides` >= 3.
  static Mesh Disc(float radius, int sides, Vec3 centre = {});
};

/// How a mesh is coloured: a colour that tints the vertex colours, and an optional texture.
struct Material {
  Color color = Color::White();
  TextureId texture = 0;
};

}  // namespace engine
