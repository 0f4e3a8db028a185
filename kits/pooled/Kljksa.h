#pragma once
#include "kits/pooled/AbstractKljksa.h"

namespace engine {
struct Material;
class TweenManager;
}  // namespace engine

namespace zonehold {

/// A splat: placed, turned by a random yaw added to its old rotation, tinted, back after 5 s.
class Kljksa : public AbstractKljksa {
 public:
  static constexpr float kSecondsShown = 5;
  engine::Material* _material = nullptr;

  void Inject(engine::Container& c) override;
  void Show(engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 color) override;

 protected:
  void OnCreate() override;

 private:
  engine::TweenManager* tweens_ = nullptr;
};

}  // namespace zonehold
