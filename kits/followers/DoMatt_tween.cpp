/*
 * Runs what the followers share: an optional start delay and an optional speed factor that rises
 * from 0 to 1. Move_Start begins a movement, Update counts the delay down and then hands each
 * frame to the derived DoUpdate, and Arrived ends the movement and arms the fade-in for the next
 * start. Init clears the delay and fade flags, so Set_Delay and Set_Fade take effect only when
 * called after it.
 */
#include "kits/followers/DoMatt_tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "kits/followers/DoMattManager.h"

namespace zonehold {

// The fade-in tween lives in the manager's tween service; once the manager is gone (it kills the
// tweens it owns) the handle is left alone.
DoMatt_tween::~DoMatt_tween() { KillFade(); }

void DoMatt_tween::KillFade() {
  if (manager_ && manager_->Tweens()) speedFadeTween.Kill();
  speedFadeTween = {};
}

void DoMatt_tween::Init(DoMattManager* doMattManager1) {
  manager_ = doMattManager1;
  isNeedMove = false;
  isFade = false;
  isDelay = false;
}

void DoMatt_tween::Update(float deltaTime) {
  if (!isNeedMove) return;
  if (isDelayNow) {
    // A delay of 0.25 with frames of 0.1 leaves 0.15, 0.05, then -0.05, so the third frame moves,
    // by its full deltaTime.
    delayNow_durring -= deltaTime;
    if (delayNow_durring > 0) return;
    isDelayNow = false;
  }
  DoUpdate(deltaTime);
}

static bool AcceptTime(float t, const char* what) {
  if (std::isfinite(t) && t >= 0) return true;
  engine::Log::Warning("follower: {} {} is not a finite time of 0 or more; refused", what, t);
  return false;
}

void DoMatt_tween::Set_Fade(float fadeTime1) {
  if (!AcceptTime(fadeTime1, "fade time")) return;
  if (fadeTime1 != 0) {
    fadeTime = fadeTime1;
    fade_speed01 = 0;
    isFade = true;
    isNeedDoFade = true;
  } else {
    isFade = false;
  }
}

void DoMatt_tween::Set_Delay(float delayTime1) {
  if (!AcceptTime(delayTime1, "delay")) return;
  if (delayTime1 != 0) {
    delayTime = delayTime1;
    isDelayNow = false;
    delayNow_durring = 0;
    isDelay = true;
  } else {
    isDelay = false;
  }
}

void DoMatt_tween::Dispose() {
  if (!manager_) return;
  KillFade();
  manager_->Remove(this);
}

void DoMatt_tween::Move_Start() {
  // Tested before isNeedMove is set below; the other way round no start would count as one from
  // rest.
  if (isDelay && !isNeedMove) {
    isDelayNow = true;
    delayNow_durring = delayTime;
  }
  isNeedMove = true;
  Fade_Start();
}

void DoMatt_tween::Move_Stop() {
  isNeedMove = false;
  Fade_Stop();
}

void DoMatt_tween::Fade_Start() {
  if (!isFade || !isNeedDoFade) return;
  isNeedDoFade = false;
  fade_speed01 = 0;
  KillFade();
  engine::TweenManager* tweens = manager_ ? manager_->Tweens() : nullptr;
  if (!tweens) {  // no tween service: the fade-in has nothing to run on, so full speed at once
    fade_speed01 = 1;
    return;
  }
  // Both lambdas hold a bare this, so the tween must be killed before the follower is freed.
  speedFadeTween = tweens->To(*manager_, [this] { return fade_speed01; }, [this](float v) { fade_speed01 = v; }, 1.0f,
                              fadeTime)
                       .From(0.0f);
}

void DoMatt_tween::Fade_Stop() {
  if (!isFade) return;
  KillFade();
  isNeedDoFade = true;
  fade_speed01 = 0;
}

void DoMatt_tween::Arrived() {
  isNeedMove = false;
  if (isFade) Fade_Stop();
}

}  // namespace zonehold
