/*
 * Picks the enabled view with the highest priority and copies its pose and size to the real
 * camera. Views are held by handle, so one that is gone is skipped.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

void VirtualCamera::UpdateFollow() {
  if (Object* target = follow.Get()) transform().SetPosition(target->transform().Position() + followOffset);
}

void CameraRig::Add(VirtualCamera& view) {
  Handle<VirtualCamera> h = view;
  if (std::find(views_.begin(), views_.end(), h) == views_.end()) views_.push_back(h);
}

VirtualCamera* CameraRig::Live() const {
  VirtualCamera* live = nullptr;
  for (const Handle<VirtualCamera>& h : views_) {
    VirtualCamera* v = h.Get();
    if (!v || !v->IsActiveAndEnabled()) continue;
    // Strictly greater, so the view added first wins a tie.
    if (!live || v->priority > live->priority) live = v;
  }
  return live;
}

void CameraRig::Apply() {
  VirtualCamera* live = Live();
  if (!camera || !live) return;
  // Must precede the copy below, or the camera would show the followed object's previous position.
  live->UpdateFollow();
  Transform& t = camera->transform();
  t.SetPosition(live->transform().Position());
  t.SetRotation(live->transform().Rotation());
  camera->projection = Camera::Projection::Orthographic;
  camera->orthographicSize = live->orthographicSize;
}

}  // namespace engine
