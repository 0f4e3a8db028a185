/*
 * Finds the league row for a cup count and writes its picture, name, count and bar to the badge
 * views. OnCreate draws the stored count at once, while UpdateLiga tweens the slider and rewrites
 * the count text from it on each update. Both paths finish in Draw, so the badge settles on the
 * row of the new count whatever scale the animation used.
 */
#include "meta/ladder/M_liga.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/overlays/IUIJustManager.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/hub/MetaUi.h"
#include "meta/ladder/DataLigaMM.h"

namespace zonehold {

using namespace engine;

void M_liga::Inject(Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  dataLigaMM = &c.Resolve<DataLigaMM>();
  uiJustManager = &c.Resolve<IUIJustManager>();
  sprites.Resolve(c);
  tweens = &c.Resolve<TweenManager>();
}

std::string M_liga::CupText(int cups, int maxCup) { return std::to_string(cups) + "/" + std::to_string(maxCup); }

void M_liga::Rebuild() {
  Label* l = countCup.Get();
  if (!l) return;
  // The label is laid out before its parent, so that the parent can take up the label's new size.
  if (auto* r = l->object().GetComponent<UiRect>()) RebuildLayoutNow(*r);
  if (Object* p = l->object().Parent())
    if (auto* r = p->GetComponent<UiRect>()) RebuildLayoutNow(*r);
}

void M_liga::Draw(int cups) {
  const LigaTable* t = dataLigaMM->Get_LigaTable_fromCup(cups);
  if (!t) return;
  if (Image* i = imgLiga.Get(); i && sprites) i->SetSprite(sprites->Named(t->sprite));
  meta_ui::Write(nameLiga, t->nameLiga);
  meta_ui::Write(countCup, CupText(cups, t->maxCup));
  if (Slider* s = mySlider.Get()) s->SetValue(t->maxCup > 0 ? static_cast<float>(cups) / static_cast<float>(t->maxCup) : 0);
  Rebuild();
}

void M_liga::OnCreate() { Draw(dataMainManager->Get<int32_t>(DataMainPeremen::Meta_CupCurent)); }

bool M_liga::UpdateLiga(float dur, int CUP_from) {
  int CUP_to = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_CupCurent);
  if (CUP_from == CUP_to) return false;
  const LigaTable* from = dataLigaMM->Get_LigaTable_fromCup(CUP_from);
  const LigaTable* to = dataLigaMM->Get_LigaTable_fromCup(CUP_to);
  if (!from || !to) return false;
  bool rise = from->lvlLiga < to->lvlLiga;
  int fromMax = from->maxCup;
  // The bar keeps the old league's scale: a rise fills it to the end, while a fall from 250 to 180
  // with a maximum of 300 runs to 0.6, and Draw then switches to the new row.
  float target = rise ? 1.0f : (fromMax > 0 ? static_cast<float>(CUP_to) / static_cast<float>(fromMax) : 0);
  std::string fromSprite = from->sprite, toSprite = to->sprite;
  auto end = [this, CUP_to, rise, fromSprite, toSprite] {
    Draw(CUP_to);
    if (rise) {
      uiJustManager->ShowUIJust(TypeUIJust::newTier);
      if (sprites) {
        uiJustManager->UpdateParam(TypeUIJust::newTier, sprites->Named(fromSprite), 0);
        uiJustManager->UpdateParam(TypeUIJust::newTier, sprites->Named(toSprite), 1);
      }
    }
  };
  // An earlier change is finished first, so two tweens never drive the slider together.
  sliderTween.Complete();
  Slider* slider = mySlider.Get();
  if (!slider) {
    end();
    return rise;
  }
  Handle<Slider> h = mySlider;
  sliderTween = tweens->To(
                          *this, [h] { return h.Get() ? h.Get()->Value() : 0.0f; },
                          [h](float v) { if (Slider* s = h.Get()) s->SetValue(v); }, target, dur)
                    .OnUpdate([this, h, fromMax] {
                      if (Slider* s = h.Get()) {
                        // Rounds to the nearest cup, as a float product just under 150 would
                        // otherwise be cut to 149.
                        auto cups = static_cast<int>(std::nearbyint(s->Value() * static_cast<float>(fromMax)));
                        meta_ui::Write(countCup, CupText(cups, fromMax));
                        Rebuild();
                      }
                    })
                    .OnComplete(end);
  return rise;
}

}  // namespace zonehold
