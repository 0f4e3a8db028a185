#pragma once
// Boundary repair: turns the raw segment list of a union or difference into clean closed loops,
// outer loops clockwise and holes anticlockwise. Line merging runs first, then SetCorrect.
#include "geometry/M2Primitives.h"

namespace zonehold {

struct UtilitieM2SegmentS_OptimLine {
  /// Joins, line by line, pieces that meet end to start into single segments. A pair that would
  /// join into a segment of zero length (one piece running back over the other) cancels out.
  static void UniteLine_M2Segment(M2SegmentList& list);
};

struct UtilitieM2SegmentS_SetCorrect {
  /// Snaps ends with one identity code to one point, resolves branch points, drops short
  /// isolated pieces, bridges open chains, traces closed loops, merges collinear neighbours and
  /// orients every loop by its nesting depth. Loops that cannot be closed, and loops reduced
  /// below three segments, are dropped.
  static void SetCorrect(M2SegmentList& list);

  /// One closed loop and what the repair works out about it. Its segments are held by the list
  /// being repaired (or among those it removed) for the whole repair.
  struct Krug {
    M2Vector<M2Segment*> m2SegmentS_all;
    double dis_all = 0;
    M2MinMax m2MinMax;
    bool isParentKrug = false;
    int countParentKrug = 0;
  };
  /// Whether loop `main` lies inside loop `other`, by the parity of axis rays from its vertices.
  static bool IS_krugMain_vnutri_krugOtger(Krug& main, Krug& other);
};

}  // namespace zonehold
