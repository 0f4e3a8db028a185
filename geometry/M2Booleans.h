#pragma once
// Segment rings from point lists, classification and cutting of segments by lines, segment trees
// (build, read back, deep copy, clip) and the two booleans on regions: union and difference.
// Their results are raw directed segment lists that the caller repairs (M2Repair.h).
//
// Work buffers are per thread: regions of different threads may be worked on at once; the
// records of one region belong to one thread at a time.
#include <vector>

#include "geometry/M2Primitives.h"

namespace zonehold {

struct UtilitieM2SegmentS_fromPointS {
  /// Clears `out` and fills it with the closed ring through `points` (last joined to first); an
  /// edge whose ends share an identity code is skipped; each segment gets a line of its own, and
  /// every corner is registered as the crossing of its two lines.
  static void Create_listM2Segment_easy(const std::vector<M2PointRef>& points, M2SegmentList& out);
  /// The same for an open chain (no edge from the last point to the first, no wrap).
  static void Create_listM2Segment_easy_WithoutLast(const std::vector<M2PointRef>& points,
                                                     M2SegmentList& out);
  /// Appends the ring (skipping edges whose ends are one point object), then registers corners
  /// over the whole list with wrap-around.
  static void Add_listM2Segment_easy(const std::vector<M2PointRef>& points, M2SegmentList& out);
  /// As Create_listM2Segment_easy, but an edge shares a line made earlier in the call when that
  /// line is identical to its own.
  static void Create_listM2Segment_smart(const std::vector<M2PointRef>& points, M2SegmentList& out);
  /// Registers the corners between consecutive segments (`wrap`: also last to first).
  static void WasCreate(M2SegmentList& list, bool wrap);
};

struct UtilitieM2_SplitSegment {
  enum EPolygonType { Coplanar = 0, Front = 1, Back = 2, Spanning = 3 };
  /// Classifies `seg` against `line` and appends it, or its two cut pieces, to the lists
  /// (one list may be passed for several categories).
  static void SplitSegment(M2Line& line, const M2SegmentRef& seg, M2SegmentList& coplanarFront,
                           M2SegmentList& coplanarBack, M2SegmentList& front, M2SegmentList& back);
  /// Classification of one point: Coplanar when it is in the line's point set or within 0.001.
  static EPolygonType Classify(const M2Line& line, const M2Point& p);
};

struct UtilitieM2Model_fromSegmentS {
  /// Rebuilds `model` as the tree of `list` (the list itself is not changed; its segments are
  /// placed in the tree). Segments on lines with a zero normal never split: they are dropped.
  static void Get_M2Model(const M2SegmentList& list, M2Model& model);
};

struct UtilitieM2SegmentS_fromModel {
  /// Appends every segment of the tree: node, back subtree, front subtree, depth first.
  static void Add_M2Segment(const M2Model& model, M2SegmentList& out);
};

struct UtilitieM2Model_Clone {
  /// Makes `target` a deep copy of `source` sharing no object with it; within the copy, points
  /// with one identity code become one point object.
  static void CloneM2Model(const M2Model& source, M2Model& target);
};

struct UtilitieM2Node_ClipTo {
  enum TypeClipTo {
    Back_CoplanarBack = 0,
    Back_Coplanar = 1,
    Front_CoplanarFront = 2,
    Front_CoplanarBack = 3,
    Front = 4,
    Back_CoplanarFront = 5,
    Front_Coplanar = 6,
  };
  /// Removes from main's tree the parts of its segments lying in the side of `other` that the
  /// type names. Both models must be non-empty; a type outside 0..6 throws std::out_of_range.
  static void ClipTo(M2Model& main, M2Model& other, int typeClipTo);
};

struct UtilitieM2SegmentS_Flip {
  /// Reverses every segment in place onto reversed lines (one per original line).
  static void Flip_easy(M2SegmentList& list);
  /// Writes reversed copies of `source` into `target` (cleared first); `source` is unchanged.
  static void Flip_smart(const M2SegmentList& source, M2SegmentList& target);
};

struct UtilitieM2_Union {
  /// Clears `out` and fills it with the raw boundary of a united with b; a and b are unchanged.
  static void Union_smart(const M2Model& a, const M2Model& b, M2SegmentList& out);
  /// The same clipping the models' own trees; `out` takes their segments and the models are
  /// left empty.
  static void Union_easy(M2Model& a, M2Model& b, M2SegmentList& out);
};

struct UtilitieM2_Minus {
  /// Clears `out` and fills it with the raw boundary of a less b; a and b are unchanged.
  static void Minus_smart(const M2Model& a, const M2Model& b, M2SegmentList& out);
  /// The same clipping the models' own trees, which are left empty.
  static void Minus_easy(M2Model& a, M2Model& b, M2SegmentList& out);
  /// The same clipping a's tree where it stands (a is left empty) and only reading b's (b is
  /// left exactly as it was; the result is that of Minus_easy on a copy of b).
  static void Minus_readOther(M2Model& a, const M2Model& b, M2SegmentList& out);
};

}  // namespace zonehold
