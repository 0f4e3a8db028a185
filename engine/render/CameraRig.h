#pragma once
// A camera rig: several views (virtual cameras) and one real camera that shows the live view, the
// enabled view of the highest priority (the first added among equals). A view is a pose (its own
// transform) and a lens; a view that follows an object stands at the object's position plus its
// offset. The real camera is put on the live view at once, with no blend, whenever Apply runs: at
// every late update, and whenever the game changes a view and needs the result in the same frame
// (a ground point under the new lens).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Object;

class VirtualCamera : public Component {
 public:
  /// The highest priority among the rig's enabled views is live.
  int priority = 0;
  /// Half the view's height in world units (the real camera is orthographic).
  float orthographicSize = 5;
  /// When set, the view stands at this object's position plus `followOffset`.
  Handle<Object> follow;
  Vec3 followOffset;

  /// Moves the view onto its followed object (nothing without one, or once it is gone).
  void UpdateFollow();
};

class CameraRig : public Component {
 public:
  CameraRig() { WantCallbacks(kLateUpdate); }

  /// The real camera.
  Camera* camera = nullptr;

  /// Adds a view (once).
  void Add(VirtualCamera& view);
  /// The live view, or null when no view is enabled.
  VirtualCamera* Live() const;
  /// Puts the real camera on the live view now: position, rotation and lens.
  void Apply();

  void LateUpdate() override { Apply(); }

 private:
  std::vector<Handle<VirtualCamera>> views_;
};

}  // namespace engine
