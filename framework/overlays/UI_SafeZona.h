#pragma once
// A panel that makes room for the screen's cut-outs on tall screens (aspect 0.5 or narrower): its
// top and bottom edges move in by the margins. Applied once, at start.
#include "engine/core/Optional.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Camera;
class Input;
class RenderWorld;
}

namespace zonehold {

class UI_SafeZona : public AbstractBehaviour {
 public:
  // Editor data.
  float topMargin = 29;
  float bottomMargin = 0;
  /// Where the top and bottom edges lie flush, as offsets from the parent's edges (0: on them); a
  /// panel between two bars lies flush against the bars, and the margins move its edges in from
  /// there.
  float topFlush = 0;
  float bottomFlush = 0;
  /// The camera whose aspect decides; unset: the scene's main camera, and with none (a menu draws
  /// no world) the screen's.
  engine::Camera* camera = nullptr;

  /// The last aspect applied (0 before the first).
  float aspect = 0;

  void Inject(engine::Container& c) override;

 protected:
  void OnStart() override;

 private:
  // Absent headless (nothing is drawn); the editor-set camera or the screen serves then.
  engine::Optional<engine::RenderWorld> world;
  engine::Optional<engine::Input> input;
};

}  // namespace zonehold
