#pragma once
// One scripted flight: steps added by the builders, then played for `countFly` copies at once.
// A run is a coroutine owned by the fly manager. Cancelling the flight (Destroy) stops its runs at
// their waiting step: the icons stay where they are, tweens already started run to their end, and
// neither the callback nor the destroy-after-play happens.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/overlays/IFlyElem.h"
#include "framework/overlays/TypeUIFly.h"

namespace zonehold {

class UIFlyManager;

class FlyScript : public std::enable_shared_from_this<FlyScript> {
 public:
  FlyScript(UIFlyManager& manager, TypeUIFly typeUIFly);

  UIFlyManager& uiFlyManager;
  TypeUIFly typeUIFly;
  std::vector<FlyScriptStep> list_FlyscriptStep;
  /// Run once after every copy of a run has landed.
  std::function<void()> callback;
  /// Copies flying at once.
  int countFly = 1;
  engine::CancellationSource cts;
  /// The copy most recently taken by a run; null once that run has put it back.
  IFlyElem* iFlyElemACTIV = nullptr;

  IFlyElem* Get_IFlyElem() const { return iFlyElemACTIV; }

  // ---- builders: each appends one step ----
  void DoShow__pixel(engine::Vec2 posPixel);
  void DoShow__mir(engine::Vec3 posMir);
  void DoShowScale__pixel(engine::Vec3 posPixel, float during);
  void DoShowScale__mir(engine::Vec3 posMir, float during);
  void DoDelay(float during);
  /// Up by a fraction of the screen height (read now).
  void DoFlyVectorUP(float during, float kofHieght);
  /// By a random offset whose length lies between two fractions of the screen height (read now).
  void DoFlyRandom(float during, float kofHieght_min, float kofHieght_max);
  /// To where the counter is now; a later move of the counter is not followed.
  void DoFlyTarget_pixel(float during, TypeUIFly_target typeUIFly_target);
  void DoFly_pixel(float during, engine::Vec2 posPixel);

  // ---- players: each starts a run that goes on in the background ----
  /// From the first step's point; out_of_range without steps.
  void Play();
  /// Play, then forget the flight after the run has finished.
  void Play_andDestroy();
  void Play_posMirStart(engine::Vec3 posMirStart);
  void Play_posPixelStart(engine::Vec3 posPixelStart);
  /// Cancels every run; the flight must not be played again.
  void Destroy();

 private:
  void Start(bool isDestroy, engine::Vec2 posPixelStart);
  static engine::Task<> DoPlay(std::shared_ptr<FlyScript> self, bool isDestroy, engine::Vec2 posPixelStart);
  static engine::Task<> DoPlayONE(std::shared_ptr<FlyScript> self, engine::Vec2 posPixelStart,
                                  engine::CancellationToken ct);
  engine::Vec2 ScreenOf(engine::Vec3 posMir) const;
};

}  // namespace zonehold
