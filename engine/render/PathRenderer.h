#pragma once
// Lines and textured paths through a list of points: a strip of `width` around the polyline in the xy
// plane, with mitred corners. The texture runs along the path, repeating every `textureTiling` world
// units, shifted by `textureOffset` (the territory outlines scroll it).
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct PathShape {
  float width = 0.1f;
  bool loop = false;
  /// World units per texture repeat along the path; <= 0 stretches the texture once over the path.
  float textureTiling = 1;
  Vec2 textureOffset;
  bool operator==(const PathShape&) const = default;
};

/// The strip mesh of a path. Consecutive duplicate points are skipped; fewer than two distinct points
/// give an empty mesh. U runs along the path (plus the offset's x), V across it from 0 (left) to 1
/// (plus the offset's y). The strip is cut at every texture seam so each quad's U lies in [0, 1].
Mesh BuildPathMesh(const std::vector<Vec3>& points, const PathShape& shape);

class PathRenderer : public Renderer {
 public:
  PathShape shape;
  Color color = Color::White();
  TextureId texture = 0;
  /// Points in world space (true) or in the object's local space.
  bool useWorldSpace = true;

  void SetPoints(std::vector<Vec3> points);
  const std::vector<Vec3>& Points() const { return points_; }
  void SetTextureOffset(Vec2 offset) { shape.textureOffset = offset; }
  /// The strip as it will be drawn (rebuilt when the points or the shape changed).
  const Mesh& PathMesh();

  void Draw(const CameraView& view, IDrawTarget& target) override;
  Vec3 SortPoint() const override;

 private:
  std::vector<Vec3> points_;
  Mesh mesh_;
  PathShape built_;
  bool dirty_ = true;
};

}  // namespace engine
