/*
 * Creates the tagged main camera for a demo scene and leaves size and background to the caller.
 */
#include "demos/DemoCamera.h"

#include "engine/core/Object.h"
#include "framework/ui/UiBuild.h"

namespace zonehold {

engine::Camera& AddDemoCamera(engine::Scene& scene, engine::Vec3 at, engine::Quat rotation, engine::Camera::Projection projection) {
  engine::Object& o = scene.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition(at);
  o.transform().SetRotation(rotation);
  auto& camera = o.AddComponent<engine::Camera>();
  camera.projection = projection;
  // Width over height of the reference screen; narrower views are fitted by width.
  camera.matchWidthBelowAspect = ui_build::kScreen.x / ui_build::kScreen.y;
  return camera;
}

}  // namespace zonehold
