/*
 * Compares the agent's health with the last value seen and eases the slider to the new share when
 * they differ. Both the late and the fixed updates run Tick, and lastHealth keeps one change from
 * starting two tweens. Init leaves the object inactive, so Show must follow it. Once the agent is
 * gone or dead, Tick hides the bar and does nothing until the next Show.
 */
#include "battle/hud/InfoHealth.h"

#include "battle/hud/IAgentHealth.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"

namespace zonehold {

void InfoHealth::Inject(engine::Container& container) {
  tweens = &container.Resolve<engine::TweenManager>();
  sceneState = &container.Resolve<ISceneState>();
}

void InfoHealth::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnLateUpdate>(sceneState->OnLateUpdate());
  Observe<IOnFixedUpdate>(sceneState->OnFixedUpdate());
}

void InfoHealth::SetCamera(engine::Camera* myCamera1) { myCamera = myCamera1; }

void InfoHealth::Init(IAgentHealth& agentHealth1) {
  agentHealth = &agentHealth1;
  lastHealth = agentHealth1.agentHealth_healthNow();
  FullHealth = agentHealth1.agentHealth_healthMax();
  if (mySlider) mySlider->SetValue(1);
  WriteText(agentHealth1);
  object().SetActive(false);
}

void InfoHealth::Show() {
  object().SetActive(true);
  isProccessShow = true;
}

void InfoHealth::Hide() {
  object().SetActive(false);
  isProccessShow = false;
}

void InfoHealth::Tick() {
  if (!isProccessShow) return;
  IAgentHealth* agent = agentHealth.Get();
  if (!agent || !agent->agentHealth_isAlive()) {
    Hide();
    return;
  }
  if (engine::Camera* cam = myCamera.Get())
    transform().SetRotation(engine::Quat::LookRotation(cam->transform().Position() - transform().Position()));
  float now = agent->agentHealth_healthNow();
  if (now == lastHealth) return;
  lastHealth = now;
  // The running ease must end first, or two tweens would write the same slider.
  sliderTween.Kill();
  if (mySlider) {
    engine::Handle<engine::Slider> slider = mySlider;
    // With 30 health of 120 the slider eases to 0.25; a zero maximum gives 0 instead of a division
    // by zero.
    float share = FullHealth != 0 ? now / FullHealth : 0;
    sliderTween = tweens->To(
        *this, [slider] { return slider ? slider->Value() : 0.0f; },
        [slider](float v) {
          if (slider) slider->SetValue(v);
        },
        share, kEase);
  }
  WriteHealthChanged(*agent);
}

}  // namespace zonehold
