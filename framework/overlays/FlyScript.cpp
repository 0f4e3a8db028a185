/*
 * Builds a list of flight steps and plays it as coroutines, one per flying copy. The builders turn
 * world points, counters and screen fractions into pixels at the time they are called, so a run
 * reads finished numbers. Start hands DoPlay to the manager's tasks; DoPlay runs DoPlayONE for
 * each copy, waits for all of them, then runs the callback. Add the steps before calling a player.
 */
#include "framework/overlays/FlyScript.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "framework/util/Rand.h"
#include "framework/overlays/UIFlyManager.h"

namespace zonehold {

// The callback starts as an empty lambda because DoPlay calls it without a check, and an unset
// std::function would throw.
FlyScript::FlyScript(UIFlyManager& manager, TypeUIFly kind)
    : uiFlyManager(manager), typeUIFly(kind), callback([] {}) {}

engine::Vec2 FlyScript::ScreenOf(engine::Vec3 posMir) const {
  engine::Camera* cam = uiFlyManager.MainCamera();
  if (!cam) throw std::logic_error("FlyScript: a world point needs the main camera, and the scene has none");
  return cam->WorldToScreenPoint(posMir).xy();
}

// The point serves as the start when this is the first step and Play or Play_andDestroy is used;
// the Show step itself does not move the copy.
void FlyScript::DoShow__pixel(engine::Vec2 posPixel) {
  FlyScriptStep s;
  s.typeFlyScriptStep = TypeFlyScriptStep::Show;
  s.posPixel = posPixel;
  list_FlyscriptStep.push_back(s);
}

void FlyScript::DoShow__mir(engine::Vec3 posMir) { DoShow__pixel(ScreenOf(posMir)); }

void FlyScript::DoShowScale__pixel(engine::Vec3 posPixel, float during) {
  FlyScriptStep s;
  s.typeFlyScriptStep = TypeFlyScriptStep::ShowScale;
  s.posPixel = posPixel.xy();
  s.during = during;
  list_FlyscriptStep.push_back(s);
}

void FlyScript::DoShowScale__mir(engine::Vec3 posMir, float during) {
  engine::Vec2 p = ScreenOf(posMir);
  DoShowScale__pixel({p.x, p.y, 0}, during);
}

void FlyScript::DoDelay(float during) {
  FlyScriptStep s;
  s.typeFlyScriptStep = TypeFlyScriptStep::Delay;
  s.during = during;
  list_FlyscriptStep.push_back(s);
}

void FlyScript::DoFlyVectorUP(float during, float kofHieght) {
  FlyScriptStep s;
  s.typeFlyScriptStep = TypeFlyScriptStep::FlyVectorUP;
  s.during = during;
  // disMin holds the whole distance for this step: a 1000-pixel screen and a factor of 0.2 give
  // 200 pixels.
  s.disMin = uiFlyManager.ScreenHeight() * kofHieght;
  list_FlyscriptStep.push_back(s);
}

void FlyScript::DoFlyRandom(float during, float kofHieght_min, float kofHieght_max) {
  FlyScriptStep s;
  s.typeFlyScriptStep = TypeFlyScriptStep::FlyRandom;
  s.during = during;
  float h = uiFlyManager.ScreenHeight();
  s.disMin = h * kofHieght_min;
  s.disMax = h * kofHieght_max;
  list_FlyscriptStep.push_back(s);
}

void FlyScript::DoFlyTarget_pixel(float during, TypeUIFly_target typeUIFly_target) {
  DoFly_pixel(during, uiFlyManager.Get_target(typeUIFly_target).Position().xy());
}

void FlyScript::DoFly_pixel(float during, engine::Vec2 posPixel) {
  FlyScriptStep s;
  s.typeFlyScriptStep = TypeFlyScriptStep::FlyTarget;
  s.during = during;
  s.posPixel = posPixel;
  list_FlyscriptStep.push_back(s);
}

// The first step supplies the start here, so it has to be one that carries a point.
void FlyScript::Play() { Start(false, list_FlyscriptStep.at(0).posPixel); }
void FlyScript::Play_andDestroy() { Start(true, list_FlyscriptStep.at(0).posPixel); }
void FlyScript::Play_posMirStart(engine::Vec3 posMirStart) { Start(false, ScreenOf(posMirStart)); }
void FlyScript::Play_posPixelStart(engine::Vec3 posPixelStart) { Start(false, posPixelStart.xy()); }

void FlyScript::Destroy() { cts.Cancel(); }

void FlyScript::Start(bool isDestroy, engine::Vec2 posPixelStart) {
  if (cts.IsCancellationRequested())
    engine::Log::Warning("FlyScript: a destroyed flight of kind {} was played again; it does nothing",
                         static_cast<int>(typeUIFly));
  // The flight must be owned by a shared_ptr, or shared_from_this throws.
  uiFlyManager.Tasks().Forget(uiFlyManager, DoPlay(shared_from_this(), isDestroy, posPixelStart));
}

// Static with its own shared_ptr, so the flight outlives a caller that drops it while the
// coroutine is suspended.
engine::Task<> FlyScript::DoPlay(std::shared_ptr<FlyScript> self, bool isDestroy, engine::Vec2 posPixelStart) {
  engine::CancellationToken ct = self->cts.Token();
  // Ends a replayed, cancelled flight before any copy is taken.
  ct.ThrowIfCancellationRequested();
  if (self->countFly == 1) {
    co_await DoPlayONE(self, posPixelStart, ct);
  } else {
    std::vector<engine::Task<>> runs;
    for (int i = 0; i < self->countFly; ++i) runs.push_back(DoPlayONE(self, posPixelStart, ct));
    co_await engine::WhenAll(std::move(runs));
  }
  self->callback();
  if (isDestroy) self->uiFlyManager.DestroyFly(*self);
}

engine::Task<> FlyScript::DoPlayONE(std::shared_ptr<FlyScript> self, engine::Vec2 posPixelStart,
                                    engine::CancellationToken ct) {
  UIFlyManager& m = self->uiFlyManager;
  IFlyElem& elem = m.Get_IFlyElem(self->typeUIFly, posPixelStart);
  self->iFlyElemACTIV = &elem;
  // Kept as a handle because the object can vanish between two waits; tf looks it up again on each
  // use.
  engine::Handle<engine::Object> gob = elem.GetGameObject();
  auto tf = [&]() -> engine::Transform& {
    engine::Object* o = gob.Get();
    if (!o) throw std::logic_error("FlyScript: a flying copy was destroyed while it flew");
    return o->transform();
  };
  // Polls the tween until it is no longer active; the token ends the wait early on cancellation.
  auto waitFor = [ct](engine::Tween tw) {
    return engine::WaitUntil([tw] { return !tw.IsActive(); }, ct);
  };
  for (const FlyScriptStep step : self->list_FlyscriptStep) {  // a copy: the list may grow meanwhile
    switch (step.typeFlyScriptStep) {
      case TypeFlyScriptStep::Show:
        tf().object().SetActive(true);
        co_await engine::NextFrame(ct);
        break;
      case TypeFlyScriptStep::ShowScale:
        tf().object().SetActive(true);
        tf().SetLocalScale({0, 0, 0});
        // The growth is not awaited: the run goes on after one frame, so a following flight plays
        // while the copy is still growing.
        m.Tweens().Scale(tf(), 1.0f, step.during);
        co_await engine::NextFrame(ct);
        break;
      case TypeFlyScriptStep::Delay:
        co_await engine::Delay(step.during, ct);
        break;
      case TypeFlyScriptStep::FlyRandom: {
        engine::Vec2 off = m.looks().Vector2Rounnd(step.disMin, step.disMax);
        engine::Vec3 by{off.x, off.y, 0};
        // Relative, so the offset adds to wherever the earlier steps left the copy.
        co_await waitFor(m.Tweens().Move(tf(), by, step.during).SetRelative());
        break;
      }
      case TypeFlyScriptStep::FlyVector:
        break;
      case TypeFlyScriptStep::FlyVectorUP:
        co_await waitFor(m.Tweens().MoveAxis(tf(), 1, step.disMin, step.during).SetRelative());
        break;
      case TypeFlyScriptStep::FlyTarget:
        // Absolute, unlike the two moves above, so the copy ends on the same pixel from any start.
        co_await waitFor(m.Tweens().Move(tf(), {step.posPixel.x, step.posPixel.y, 0}, step.during));
        break;
      default:
        throw std::out_of_range("FlyScript: unknown step kind " +
                                std::to_string(static_cast<int>(step.typeFlyScriptStep)));
    }
  }
  if (engine::Object* o = gob.Get()) m.Put_GOB(*o);
  self->iFlyElemACTIV = nullptr;
}

}  // namespace zonehold
