#pragma once
// What the two world health bars share: a bar over an agent with health that faces its camera,
// eases its slider to the agent's share of health in 0.3 s whenever the health changes, and hides
// itself once the agent is no longer alive. It follows the late updates and physics steps of the
// scene state it observes (the one its container gives, unless set), while shown.
#include "engine/core/Handle.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/core/TrackedRef.h"
#include "framework/flow/ISceneState.h"

namespace engine {
class Camera;
class Label;
class Slider;
}  // namespace engine

namespace zonehold {

class IAgentHealth;

class InfoHealth : public AbstractBehaviour, public IOnLateUpdate, public IOnFixedUpdate {
 public:
  static constexpr float kEase = 0.3f;

  /// Editor data.
  engine::Slider* mySlider = nullptr;
  bool isProccessShow = false;
  float lastHealth = 0, FullHealth = 0;

  void Inject(engine::Container& container) override;
  void SetCamera(engine::Camera* myCamera1);
  /// Follows `agentHealth1`: its health now and at most, the slider full, the text written; then
  /// the bar's object is switched off until Show.
  void Init(IAgentHealth& agentHealth1);
  void Show();
  void Hide();

  void Do(float) override { Tick(); }
  void Do() override { Tick(); }

 protected:
  void OnEnable() override;
  /// The bar's text when it starts following: the health (player's bar) or the level (opponent's).
  virtual void WriteText(const IAgentHealth& agent) = 0;
  /// The bar's text after a change of health (the player's bar writes it again).
  virtual void WriteHealthChanged(const IAgentHealth&) {}

 private:
  void Tick();

  engine::TweenManager* tweens = nullptr;
  ISceneState* sceneState = nullptr;  // the state whose late and fixed updates move the bar
  engine::Handle<engine::Camera> myCamera;
  TrackedRef<IAgentHealth> agentHealth;
  engine::Tween sliderTween;
};

}  // namespace zonehold
