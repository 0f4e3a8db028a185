#pragma once
// The followers' service. Its own per-frame pass (the engine's update of its object, in scaled
// time, so a time scale of 0 freezes every follower and a pausing scene state does not) steps the
// live followers in the order they were made. The pass walks the followers live when it began: one
// made during the pass steps from the next pass on, and one disposed during the pass is not stepped
// after its disposal.
#include <memory>
#include <vector>

#include "framework/core/AbstractService.h"
#include "kits/followers/IDoMattManager.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

class DoMatt_tween;

class DoMattManager : public AbstractService<IDoMattManager>, public IDoMattManager {
 public:
  bool is_DoMatt_tween = false;

  DoMattManager() { WantCallbacks(kUpdate); }

  std::shared_ptr<DoMatt_vector3> Create_DoMatt_vector3() override;
  std::shared_ptr<DoMatt_float> Create_DoMatt_float() override;
  std::shared_ptr<DoMatt_rot> Create_DoMatt_rot() override;
  std::shared_ptr<DoMatt_angle> Create_DoMatt_angle() override;

  /// Takes the follower out of the pass; a follower that is not in it: nothing.
  void Remove(DoMatt_tween* doMatt_tween1);
  /// The followers stepped each frame.
  size_t Count() const { return count_; }
  bool Contains(const DoMatt_tween* f) const;
  /// One pass with `deltaTime` (the engine's frame time in the component's update).
  void Step(float deltaTime);
  /// The tween service, while it is still bound (a world being torn down unbinds it first).
  engine::TweenManager* Tweens() const;

  void Inject(engine::Container& c) override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class T>
  std::shared_ptr<T> Make();
  std::vector<std::shared_ptr<DoMatt_tween>> list_;
  size_t count_ = 0;
  bool holes_ = false;
  engine::Container* container_ = nullptr;
};

}  // namespace zonehold
