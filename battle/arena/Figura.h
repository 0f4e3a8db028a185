#pragma once
// A cell's outline as small single-precision polygons. A cell's mesh gives one triangle figure per
// triangle; Optim_m3PolygonS merges them into the outline loops, and two cells are neighbours when
// an edge of one lies along an edge of the other (Touch). Vertices are kept relative to `center`
// (the cell's position); every vertex also carries an integer code, (x, y) × 100 rounded to the
// nearest whole number with halves to even, by which the merge matches shared vertices.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace zonehold {

struct FiguraCode {
  int32_t x = 0, y = 0;
  bool operator==(const FiguraCode&) const = default;
};

class Figura {
 public:
  /// The distance tolerance of every test, and its square.
  static constexpr float KOF_POGRESH_THSNIZ = 0.01f;
  static constexpr float KOF_POGRESH_THSNIZ_sqr = 0.0001f;
  /// Step limits of one merge: edge examinations, polygons, and edges followed for one polygon.
  static constexpr int kMergeLimit = 50000;

  /// A polygon of the listed vertices; isTriangle is worked out for exactly three.
  Figura(std::vector<engine::Vec2> _listVector2s, engine::Vec2 _center);
  Figura(engine::Vec2 v1, engine::Vec2 v2, engine::Vec2 v3, engine::Vec2 _center);
  /// A quadrilateral; isTriangle stays false.
  Figura(engine::Vec2 v1, engine::Vec2 v2, engine::Vec2 v3, engine::Vec2 v4, engine::Vec2 _center);

  std::vector<engine::Vec2> listVector2s;
  std::vector<FiguraCode> listVector2s_kod;
  float X_min = 0, X_max = 0, Y_min = 0, Y_max = 0;
  engine::Vec2 center;
  /// Three vertices whose third lies right of (or within the tolerance of) the edge from the first
  /// to the second: clockwise with y up.
  bool isTriangle = false;

  float GetPosMir_X_min() const { return center.x + X_min; }
  float GetPosMir_X_max() const { return center.x + X_max; }
  float GetPosMir_Y_min() const { return center.y + Y_min; }
  float GetPosMir_Y_max() const { return center.y + Y_max; }

  /// A vertex's code: the float product × 100, rounded in double precision, halves to even.
  static FiguraCode Code(engine::Vec2 v);

  /// Replaces the figures of `listFigura` by the outline loops of their union (centred on
  /// `pos2Center`). False when the edges do not form simple closed loops; the list then holds the
  /// loops completed before the failure. Fewer than two figures: true, the list unchanged.
  static bool Optim_m3PolygonS(std::vector<Figura>& listFigura, engine::Vec2 pos2Center);
  /// Whether an edge of one figure lies along an edge of the other (world coordinates).
  static bool Touch(const Figura& figura1, const Figura& figura2);
  /// Whether segment p1p2 and segment p3p4 lie along each other with an overlap longer than the
  /// tolerance.
  static bool OneLine(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4);
  /// Whether `point` lies right of, or within the tolerance of, the line from p1 to p2.
  static bool IsPointToRightCenter(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 point);

 private:
  void Bounds();
};

}  // namespace zonehold
