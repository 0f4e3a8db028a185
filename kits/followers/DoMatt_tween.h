#pragma once
// Base of the followers: a plain object that moves one value toward a target at a limited speed,
// one step a frame, with an optional start delay and an optional speed fade-in after every start
// from rest. DoMattManager makes them and steps them; the creator keeps its own reference and calls
// Dispose when it is done, after which the follower is no longer stepped.
#include "engine/tasks/Tween.h"

namespace zonehold {

class DoMattManager;

class DoMatt_tween {
 public:
  virtual ~DoMatt_tween();

  bool isNeedMove = false;
  bool isFade = false;
  float fadeTime = 0;
  float fade_speed01 = 0;
  bool isNeedDoFade = false;
  /// The running fade-in value tween.
  engine::Tween speedFadeTween;
  bool isDelay = false;
  float delayTime = 0;
  bool isDelayNow = false;
  float delayNow_durring = 0;

  void Init(DoMattManager* doMattManager1);
  /// One frame of the follower; the manager calls it.
  void Update(float deltaTime);
  /// A non-zero time arms the fade-in; 0 turns it off. Non-finite or negative times are refused.
  void Set_Fade(float fadeTime1);
  /// A non-zero time arms the start delay; 0 turns it off. Non-finite or negative times are refused.
  void Set_Delay(float delayTime1);
  /// Leaves the manager and kills the fade-in tween; harmless twice.
  void Dispose();
  /// Still stepped by its manager.
  bool IsLive() const { return inManager_; }

 protected:
  virtual void DoUpdate(float deltaTime) = 0;
  void Move_Start();
  void Move_Stop();
  void Fade_Start();
  void Fade_Stop();
  /// This frame's step length for `speed`.
  float Step(float speed, float deltaTime) const { return speed * deltaTime * (isFade ? fade_speed01 : 1.0f); }
  /// Ends a movement on arrival (the fade-in is armed again).
  void Arrived();
  /// Kills the fade-in tween while the tween service still runs (not when the world is torn down).
  void KillFade();

 private:
  friend class DoMattManager;
  DoMattManager* manager_ = nullptr;
  bool inManager_ = false;
};

}  // namespace zonehold
