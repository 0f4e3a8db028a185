#pragma once
// A hand moving to and fro between two map points over two pictures (a choice hint), or once
// from one point to the other. Both shows push the overlay's state on every call; each HideMove
// pops it once.
#include "battle/hud/HintOverlay.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"
#include "engine/tasks/Tween.h"

namespace engine {
class Image;
}

namespace zonehold {

class ChoiceUIManager : public CanvasHintOverlay<ChoiceUIManager> {
 public:
  /// Editor data.
  engine::Handle<engine::Object> ui_hand;
  engine::Image* image1 = nullptr;
  engine::Image* image2 = nullptr;
  float dur = 0.5f;
  engine::Tween mySequence;

  void ShowMove(engine::Vec3 posMir1, engine::Vec3 posMir2, const engine::Sprite& sprite1,
                const engine::Sprite& sprite2);
  /// The hand moves once from the first point to the second in `durThis`, then the hint hides.
  void OneMove(engine::Vec3 posMir1, engine::Vec3 posMir2, float durThis);
  void HideMove();

};

}  // namespace zonehold
