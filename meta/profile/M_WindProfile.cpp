/*
 * Fills the profile window from the store and the league table in one pass. UpdateProfile picks a
 * row with Get_LigaTable and draws the cups against its top, then turns the win and loss counts
 * into texts and a bar through WinRate. Both helpers are static and work on their arguments alone.
 * The window does not follow store changes while open.
 */
#include "meta/profile/M_WindProfile.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Layout.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/hub/MetaUi.h"
#include "meta/ladder/DataLigaMM.h"

namespace zonehold {

using K = DataMainPeremen;

void M_WindProfile::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  dataMainManager = &c.Resolve<IDataMainManager>();
  dataLigaMM = &c.Resolve<DataLigaMM>();
  sprites.Resolve(c);
}

const LigaTable* M_WindProfile::Get_LigaTable(const std::vector<LigaTable>& rows, int countCup11, int min_IndexLiga) {
  if (rows.empty()) return nullptr;
  // The floor must come before the cast below: league 0 would give -1, which as size_t is huge and
  // would skip every row.
  if (min_IndexLiga < 1) {
    engine::Log::Warning("league {} read as 1", min_IndexLiga);
    min_IndexLiga = 1;
  }
  // With tops 100, 200 and 300, 150 cups in league 1 give the 200 row, and in league 3 the 300
  // row. A top equal to the cups is passed over: 200 cups give the 300 row.
  for (size_t i = static_cast<size_t>(min_IndexLiga - 1); i < rows.size(); ++i)
    if (rows[i].maxCup > countCup11) return &rows[i];
  return &rows.back();
}

std::pair<float, int> M_WindProfile::WinRate(int wins, int losses) {
  int played = wins + losses;
  // This also avoids dividing by zero; the bar then stands at its middle while the text reads 0%.
  if (played <= 0) return {0.5f, 0};
  float rate = static_cast<float>(wins) / static_cast<float>(played);
  // 1 win in 8 games is 12.5 and gives 12; 3 in 8 is 37.5 and gives 38.
  return {rate, static_cast<int>(std::nearbyint(rate * 100.0f))};
}

void M_WindProfile::UpdateProfile() {
  int cups = dataMainManager->Get<int32_t>(K::Meta_CupCurent);
  // An empty table skips only the league part; the statistics below are still written.
  if (const LigaTable* row = Get_LigaTable(dataLigaMM->Get_ligaTableS(), cups, dataMainManager->Get<int32_t>(K::Meta_lvlLiga))) {
    if (engine::Image* img = imgLiga.Get(); img && sprites && !row->sprite.empty())
      img->SetSprite(sprites->Named(row->sprite));
    meta_ui::Write(nameLiga, row->nameLiga);
    meta_ui::Write(countCup, std::to_string(cups) + "/" + std::to_string(row->maxCup));
    if (engine::Slider* s = mySlider.Get())
      s->SetValueWithoutNotify(row->maxCup != 0 ? static_cast<float>(cups) / static_cast<float>(row->maxCup) : 0);
    // The text has just changed, so the label is laid out first and its parent after it, to work
    // with the label's new size.
    if (engine::Label* l = countCup.Get()) {
      if (auto* r = l->object().GetComponent<engine::UiRect>()) engine::RebuildLayoutNow(*r);
      if (engine::Object* p = l->object().Parent())
        if (auto* r = p->GetComponent<engine::UiRect>()) engine::RebuildLayoutNow(*r);
    }
  }
  int wins = dataMainManager->Get<int32_t>(K::STAT_countWin);
  int losses = dataMainManager->Get<int32_t>(K::STAT_countLost);
  auto [rate, percent] = WinRate(wins, losses);
  meta_ui::Write(textCountWin, std::to_string(wins));
  meta_ui::Write(textCountLoss, std::to_string(losses));
  meta_ui::Write(textPlayed, "Played: <color=green>" + std::to_string(wins + losses) + "</color>");
  meta_ui::Write(textWinRate, "Win Rate: <color=green>" + std::to_string(percent) + "%</color>");
  if (engine::Slider* s = mySliderWinRate.Get()) s->SetValueWithoutNotify(rate);
}

}  // namespace zonehold
