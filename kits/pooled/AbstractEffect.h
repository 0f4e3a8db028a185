#pragma once
#include "engine/core/Math.h"
#include "kits/pooled/PooledItem.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

/// A pooled effect. It goes back to its pool through Hide, which also drops every tween and
/// timer of the showing.
class AbstractEffect : public PooledItem<AbstractEffect> {
 public:
  virtual void Show(engine::Vec3 pos) = 0;
  virtual void Hide() { Dispose(); }

  void Inject(engine::Container& c) override;

 protected:
  /// Places the effect at `pos` (refused, with a log line, when it is not finite).
  bool Place(engine::Vec3 pos);
  engine::TweenManager& tweens() const { return *tweens_; }

 private:
  engine::TweenManager* tweens_ = nullptr;
};

}  // namespace zonehold
