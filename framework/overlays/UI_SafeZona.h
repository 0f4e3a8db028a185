#pragma once
// A panel that makes room for the screen's cut-outs on tall screens (aspect 0.5 or narrower): its
// top and bottom edges move in by the margins. Applied once, at start.
#include "engine/core/Optional.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Camera;
class RenderWorld;
}

namespace zonehold {

class UI_SafeZona : public AbstractBehaviour {
 public:
  // Editor data.
  float topMargin = 29;
  float bottomMargin = 0;
  /// The camera whose aspect decides; unset: the scene's main camera.
  engine::Camera* camera = nullptr;

  /// The last aspect applied (0 before the first).
  float aspect = 0;

  void Inject(engine::Container& c) override;

 protected:
  void OnStart() override;

 private:
  // Absent headless (nothing is drawn); the editor-set camera serves then.
  engine::Optional<engine::RenderWorld> world;
};

}  // namespace zonehold
