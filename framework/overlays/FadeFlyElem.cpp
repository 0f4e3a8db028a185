/*
 * Records the enabled images and their colours at Init, then fades those images on each showing.
 * imgS and colors run in parallel, so one index serves both.
 */
#include "framework/overlays/FadeFlyElem.h"

#include "engine/core/Container.h"

namespace zonehold {

FadeFlyElem::FadeFlyElem() = default;
FadeFlyElem::~FadeFlyElem() = default;

void FadeFlyElem::Inject(engine::Container& c) { tweens_ = &c.Resolve<engine::TweenManager>(); }

void FadeFlyElem::Init() {
  UIElemExtension::Init();
  imgS.clear();
  colors.clear();
  for (engine::Image* img : object().FindAllInChildren<engine::Image>()) {
    if (!img->Enabled()) continue;
    imgS.emplace_back(img);
    colors.push_back(img->GetColor());
  }
}

void FadeFlyElem::OnShow() {
  for (size_t i = 0; i < imgS.size(); ++i) {
    engine::Image* img = imgS[i].Get();
    if (!img) continue;
    // A copy taken again before its last fade ended would otherwise keep fading from that showing.
    tweens_->Kill(img);
    // The colour from Init is put back first, since a finished fade leaves the alpha at zero.
    img->SetColor(colors[i]);
    // The tween holds a handle, so an image destroyed mid-fade is skipped.
    engine::Handle<engine::Image> h = imgS[i];
    tweens_
        ->To(*this, [h] { return h.Get() ? h.Get()->Alpha() : 0.0f; },
             [h](float a) {
               if (engine::Image* im = h.Get()) im->SetAlpha(a);
             },
             0.0f, time)
        .SetDelay(delay)
        .SetTarget(img);
  }
}

}  // namespace zonehold
