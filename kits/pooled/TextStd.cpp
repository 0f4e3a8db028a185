/*
 * Shows a text that faces the camera while it rises and, if the manager asks for it, fades. Each
 * `GoToUp` fills the label and then calls `Rise`, whose end hands the text back through the
 * manager. Without a label the text still rises and returns.
 */
#include "kits/pooled/TextStd.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldText.h"
#include "engine/tasks/Tween.h"
#include "kits/pooled/ITextManager.h"

namespace zonehold {

void TextStd::Inject(engine::Container& c) {
  textManager = &c.Resolve<ITextManager>();
  sceneState = &c.Resolve<ISceneState>();
  tweens_ = &c.Resolve<engine::TweenManager>();
  world_.Resolve(c);
}

void TextStd::OnCreate() {
  label = object().GetComponent<engine::WorldText>();
  if (!label) label = object().FindInChildren<engine::WorldText>(true);
  if (!label) engine::Log::Error("{}: no WorldText on the text or below it", Path());
  if (engine::Camera* cam = world_ ? world_->MainCamera() : nullptr) TFM_cameraMain = &cam->object();
}

void TextStd::OnEnable() {
  AbstractText::OnEnable();
  Observe<IOnUpdate>(sceneState->OnUpdate());
}

void TextStd::Do(float) { LookAtCamera(); }

void TextStd::LookAtCamera() {
  // The camera is held by handle, so one that is gone, or was missing at creation, is looked up
  // again here.
  if (!TFM_cameraMain.Get() && world_)
    if (engine::Camera* cam = world_->MainCamera()) TFM_cameraMain = &cam->object();
  engine::Object* cam = TFM_cameraMain.Get();
  if (!cam) return;
  engine::Vec3 to = cam->transform().Position() - transform().Position();
  // A zero vector gives no direction to look in, so the rotation is then left alone.
  if (to.SqrLength() > 0) transform().SetRotation(engine::Quat::LookRotation(to, {0, 1, 0}));
}

void TextStd::GoToUp(const std::string& textToUp) {
  if (label) label->SetText(textToUp);
  Rise(textManager->hightAnim());
}

void TextStd::GoToUp(const std::string& textToUp, engine::Color color) {
  if (label) {
    label->SetText(textToUp);
    label->color = color;
  }
  Rise(textManager->hightAnim());
}

void TextStd::GoToUp(const std::string& textToUp, float sizeText, float HightAnim) {
  if (label) {
    label->SetText(textToUp);
    label->fontSize = sizeText;
  }
  Rise(HightAnim);
}

void TextStd::Rise(float height) {
  transform().SetLocalRotation(engine::Quat::Identity());
  LookAtCamera();
  float time = textManager->timeAmin();
  if (textManager->isFade() && label) {
    // A label reused from the pool may still be transparent from its last fade.
    label->SetAlpha(1);
    engine::WorldText* l = label;
    // Owned by the label, below the text, so the text's return kills it with the rise.
    tweens_->To(*l, [l] { return l->Alpha(); }, [l](float a) { l->SetAlpha(a); }, 0.f, time)
        .SetEase(engine::Ease::InQuad);
  }
  // Halfway through the defaults, `OutQuad` has covered 75% of the way, 1.5 of 2 units, while
  // `InQuad` has taken only 25% off the alpha.
  float y = transform().LocalPosition().y;
  tweens_->MoveAxis(transform(), 1, y + height, time, true)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] { textManager->Del(this); });
}

}  // namespace zonehold
