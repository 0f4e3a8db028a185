/*
 * Turns the stored Meta_Experience total into a level and a percent, and draws both on the bar,
 * the running label and the new-card marker. OnCreate draws the state at once through ShowEnd;
 * UpdateExperience tweens the bar there and lets ShowEnd write the final state on completion.
 * Inject must run first, since both read the total from dataMainManager.
 */
#include "meta/ladder/M_Experience.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/util/NumberFormat.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

using namespace engine;

void M_Experience::Inject(Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  tweens = &c.Resolve<TweenManager>();
}

// A total of 250 gives level 2 and percent 50: floor(250.001 / 100) is 2, and 250 - 200 leaves 50.
std::pair<int, int> M_Experience::Get_lvl_procent(int All) {
  int level = static_cast<int>(std::floor((static_cast<float>(All) + 0.001f) / 100.0f));
  return {level, All - 100 * level};
}

void M_Experience::SetNewCard(int lvlExper, int procentNOW) {
  meta_ui::Show(gob_newCardSlider, false);
  for (size_t i = 0; i < dopCard.size() && i < dopCard_lvl.size(); ++i) {
    if (dopCard_lvl[i] == lvlExper && procentNOW < dopCard[i]) {
      meta_ui::Show(gob_newCardSlider, true);
      if (Slider* s = newCardSlider.Get()) s->SetValue(static_cast<float>(dopCard[i]) / 100.0f);
      return;
    }
  }
}

void M_Experience::ShowEnd(int level, int percent) {
  if (Slider* s = mainSlider.Get()) s->SetValue(static_cast<float>(percent) / 100.0f);
  meta_ui::Write(text_begunok, std::to_string(percent) + "%");
  meta_ui::Write(text_lvlExperience, std::to_string(level));
  meta_ui::Show(gob_begunok, percent > 0);
  SetNewCard(level, percent);
}

void M_Experience::OnCreate() {
  auto [level, percent] = Get_lvl_procent(dataMainManager->Get<int32_t>(DataMainPeremen::Meta_Experience));
  ShowEnd(level, percent);
}

bool M_Experience::UpdateExperience(float dur, int fromExperience) {
  int x = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_Experience);
  if (fromExperience == x) return false;
  auto [levelTo, percentTo] = Get_lvl_procent(x);
  auto [levelFrom, percentFrom] = Get_lvl_procent(fromExperience);
  meta_ui::Show(gob_begunok, true);
  sliderTween.Complete();
  // On a level change the bar runs to its full end, and ShowEnd then sets the new level's percent.
  // From 180 to 230 it moves from 0.8 to 1.0, then shows level 2 at 30%.
  float target = levelTo == levelFrom ? static_cast<float>(percentTo) / 100.0f : 1.0f;
  int lt = levelTo, pt = percentTo;
  Slider* slider = mainSlider.Get();
  if (slider) {
    Handle<Slider> h = mainSlider;
    sliderTween = tweens->To(
                            *this, [h] { return h.Get() ? h.Get()->Value() : 0.0f; },
                            [h](float v) { if (Slider* s = h.Get()) s->SetValue(v); }, target, dur)
                      .OnUpdate([this, h] {
                        if (Slider* s = h.Get()) meta_ui::Write(text_begunok, NumberFormat::Fixed(s->Value() * 100.0f, 0) + "%");
                      })
                      .OnComplete([this, lt, pt] { ShowEnd(lt, pt); });
  } else {
    ShowEnd(lt, pt);
  }
  // With a mark of 50 on the reached level, going from 40 to 60 percent counts as passing it,
  // while starting at exactly 50 does not.
  for (size_t i = 0; i < dopCard.size() && i < dopCard_lvl.size(); ++i)
    if (dopCard_lvl[i] == levelTo && percentFrom < dopCard[i] && dopCard[i] <= percentTo) return true;
  return levelFrom < levelTo;
}

}  // namespace zonehold
