#pragma once
// One side's territory region: a repaired directed boundary edited by union and difference, with
// three lazily built caches (segment tree, outline loops, convex cells) that every edit drops.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "geometry/M2Primitives.h"
#include "geometry/UtilitieMath2D.h"

namespace zonehold {

struct UtilitieM2PerimetrS_fromListM2Segment {
  /// Clears `out` and fills it with the outline loops traced along the boundary; ends join only
  /// when their identity codes are equal. A loop that does not close is returned open.
  static void Create_ListM2Perimetr(const M2SegmentList& list, std::vector<M2Perimetr>& out);
};

struct UtilitieM2PolygonS_fromModel {
  /// Clears `out` and fills it with the region's convex cells inside the working square.
  static void Create_ListM2Polygon(const M2Model& model, std::vector<M2Polygon>& out);
  /// The working square as a new clockwise polygon.
  static M2Polygon Get_m2Polygon_bigSquare();
};

/// A boundary kept to be taken up again later, held cheaply: the segments' ends and lines as they
/// stand. A line only ever gains points and crossings, so it is kept as the record itself with
/// the number of points and crossings it has now, and nothing is copied until Make.
class M2KeptBoundary {
 public:
  M2KeptBoundary() = default;
  explicit M2KeptBoundary(const M2SegmentList& boundary);
  /// A copy of the boundary as it was kept, sharing nothing the geometry later changes: new
  /// segments on new lines that carry the same points, point sets and crossings as then
  /// (crossings with lines of the boundary point at their copies).
  M2SegmentList Make() const;

 private:
  struct Line {
    M2LineRef line;
    uint32_t points;
    uint32_t crossings;
  };
  struct Segment {
    M2PointRef point1, point2;
    uint32_t line;
  };
  M2Vector<Line> lines_;
  M2Vector<Segment> segments_;
};

class M2SideDraw {
 public:
  M2SideDraw() = default;
  M2SideDraw(const M2SideDraw&) = delete;
  M2SideDraw& operator=(const M2SideDraw&) = delete;

  /// Unites the side with `model`; an empty model changes nothing.
  void Add_m2Model(const M2Model& model);
  /// The same; the rectangle is not used.
  void Add_m2Model(const M2Model& model, const DRect2& rect);
  /// Unites the side with the region of a segment list; an empty list changes nothing.
  void Add_listM2Segment(const M2SegmentList& list);
  /// Removes `model` from the side (repairs the boundary even when the model is empty).
  void Minus_m2Model(const M2Model& model);
  void Clear();

  /// A copy of a boundary that shares nothing the geometry later changes: new segments on new
  /// lines that carry the same points, point sets and crossings (crossings with lines of the
  /// list point at their copies). A side set to it behaves exactly as one holding the original.
  static M2SegmentList CopyBoundary(const M2SegmentList& boundary);
  /// Makes `boundary` (a repaired one, such as a copy kept from this side) the side's boundary
  /// and drops every cache, as an edit does.
  void SetBoundary(M2SegmentList boundary);

  /// The side's tree (its own cache: read it only; the next edit empties it).
  const M2Model& Get_M2Model();
  /// The outline loops (the side's own cache).
  const std::vector<M2Perimetr>& Get_listM2Perimetr();
  /// The convex cells (the side's own cache).
  const std::vector<M2Polygon>& Get_listM2Polygon();

  /// Is a game point (working square less 500) inside the region, edges included.
  bool IS_pointInSide(engine::Vec2 point);
  /// Is the point inside, or one of the eight compass points of the circle around it.
  bool IS_RadiusInSide(engine::Vec2 point, float radius);

  bool isDraw() const { return isDraw_; }
  /// The repaired boundary.
  const M2SegmentList& listM2Segment() const { return listM2Segment_; }

 private:
  void Repaired();
  void DropCaches();

  bool isDraw_ = false;
  M2SegmentList listM2Segment_;
  bool isListM2Perimetr_ = false;
  std::vector<M2Perimetr> listM2Perimetr_;
  bool isListM2Polygon_ = false;
  std::vector<M2Polygon> listM2Polygon_;
  // IS_pointInSide's answers by the point's bits, while the cells stay (at most kPointAnswers).
  static constexpr size_t kPointAnswers = 1 << 14;
  std::unordered_map<uint64_t, bool> pointAnswers_;
  bool isM2Model_ = false;
  M2Model m2Model_;
  M2Model m2ModelADD11_;
};

}  // namespace zonehold
