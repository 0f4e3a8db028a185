#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace zonehold {

/// Copies a square column of a mesh into another object, and lifts a mesh's vertices around a point
/// in a short animation.
class ISplitManager_Tremora3d {
 public:
  virtual ~ISplitManager_Tremora3d() = default;
  /// `GOB_newMesh` gets the part of `GOB_oldMesh`'s mesh whose vertices lie strictly within `width`
  /// of `pointCentr` in x and z (triangles reaching outside are left out), also as its collider.
  virtual void NewMesh(engine::Object& GOB_oldMesh, engine::Object& GOB_newMesh, engine::Vec3 pointCentr,
                       float width) = 0;
  /// Lifts `GOB_Mesh`'s vertices up to `height` and back over `dur` seconds, each by `widthCurve` read
  /// at its closeness to `pointCentr` in x and z (1 at the centre, 0 at `width` and beyond). Stops
  /// the shake that was running, where it was.
  virtual void NewMesh_Anim(engine::Object& GOB_Mesh, engine::Vec3 pointCentr, float width, float height, float dur,
                            const engine::Curve& widthCurve) = 0;
};

}  // namespace zonehold
