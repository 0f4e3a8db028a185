#pragma once
// A row of hearts: one shown object per heart left, and the heart just lost shrinking away in
// 1.5 s. Redraws only when the count changes (the first draw always happens). A count is taken
// within [0, number of hearts]; every shown heart starts at full size, so one that shrank in an
// earlier draw is whole again when shown.
#include <vector>

#include "battle/hud/UI_DataMainBound.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class TweenManager;
}  // namespace engine

namespace zonehold {

class UI_Heart : public UI_DataMainBound {
 public:
  static constexpr float kShrink = 1.5f;

  /// Editor data: the heart objects in order.
  std::vector<engine::Handle<engine::Object>> GOB_HeartS;
  /// The count last drawn.
  int last_countGameHeart = 100;

  UI_Heart() : UI_DataMainBound(DataMainPeremen::GameHeart_my, true) {}
  void Inject(engine::Container& container) override;
  void UPDATE_UI();

 protected:
  void Show(const BoxedValue&) override { UPDATE_UI(); }

 private:
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
