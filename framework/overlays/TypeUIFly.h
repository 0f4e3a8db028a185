#pragma once
// Kinds and records of the flying overlay icons: what flies, where it may land, and the steps of a
// scripted flight.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Ease.h"

namespace zonehold {

/// What kind of icon flies.
enum class TypeUIFly : int32_t {
  not_ = 0,
  goldGame = 1,
  coinMinus = 2,
  gem = 3,
  key = 4,
  hamer = 5,
  Chest = 6,
  infoPlus = 11,
  infoMinus = 12,
  plusPH = 21,
};

/// The named counters an icon can fly to.
enum class TypeUIFly_target : int32_t {
  not_ = 0,
  target_coin = 1,
  target_gem = 2,
  target_key = 3,
  target_hamer = 4,
};

/// A destination as the scene lists it: its kind and the transform whose position it is.
struct FlyTarget {
  TypeUIFly_target typeUIFly_target = TypeUIFly_target::not_;
  engine::Handle<engine::Object> transform_target;
};

enum class TypeFlyScriptStep : int32_t {
  not_ = 0,
  Show = 10,
  ShowScale = 11,
  Delay = 20,
  FlyRandom = 31,
  FlyVector = 32,
  FlyVectorUP = 41,
  FlyTarget = 51,
};

/// One step of a flight. Fields a builder does not set stay zero; `ease` is carried but unused.
struct FlyScriptStep {
  TypeFlyScriptStep typeFlyScriptStep = TypeFlyScriptStep::not_;
  engine::Vec2 posPixel{};
  float disMin = 0;
  float disMax = 0;
  float during = 0;
  engine::Ease ease = engine::Ease::Linear;
};

}  // namespace zonehold
