/*
 * Draws the computer opponent from the player's stored cups, wins in a row and level, and puts its
 * cups, name and avatar index into the main data store. Inject has to run before Init, and
 * ConfigMM's handles and avatars must be loaded by then, since the draw picks from them.
 */
#include "battle/rules/GameSettingMM.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/util/Rand.h"

namespace zonehold {

using K = DataMainPeremen;

namespace {
int ToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void GameSettingMM::Inject(engine::Container& container) {
  dataMainManager = &container.Resolve<IDataMainManager>();
  configMM = &container.Resolve<ConfigMM>();
}

int GameSettingMM::DrawEnemyCup(const Rand& rand, int c, int w, int n) {
  int64_t lo, hi;
  if (n <= 9) {
    lo = int64_t{c} - 5;
    hi = int64_t{c} + 10;
  } else {
    // The sums are made in 64 bits so that large stored values can't overflow. Cups 100, 2 wins
    // and level 12 give 106 to 142, the upper end excluded.
    lo = int64_t{c} + 8 * int64_t{w} - 10;
    hi = int64_t{c} + n + 10 * int64_t{w} + 10;
  }
  if (lo > hi) {
    // Only stored values outside their sense (negative wins in a row) get here.
    engine::Log::Warning("opponent draw: cups {}, wins in a row {}, level {} give no range; drawing {}", c, w, n, lo);
    hi = lo;
  }
  int64_t cup = rand.Int(ToInt(lo), ToInt(hi));
  if (cup < 3) cup = 3;
  else if (cup > int64_t{c} + 200) cup = int64_t{c} + 200;
  return ToInt(cup);
}

void GameSettingMM::Init(HodManager* hodManager1) {
  hodManager = hodManager1;
  IDataMainManager& d = *dataMainManager;
  int n = d.Get<int32_t>(K::nLevel);
  isTutorial = d.Get<bool>(K::isTutorialNeed);
  if (isTutorial) {
    tutorialMM = object().scene().Find("TutorialMM");
    if (!tutorialMM) engine::Log::Warning("GameSettingMM: the tutorial match has no TutorialMM");
  }
  int w = d.Get<int32_t>(K::USER_countWinPodrjt);
  int c = d.Get<int32_t>(K::Meta_CupCurent);
  const Rand draw = rand();
  d.SetDataMain(K::BUF_Enemy_Cup, int32_t{DrawEnemyCup(draw, c, w, n)}, false);
  // SplitNickS returns at least one entry, so the list is not empty even when the handles' text
  // is.
  d.SetDataMain(K::BUF_Enemy_name, draw.List(ConfigMM::SplitNickS(configMM->NickS)), false);
  d.SetDataMain(K::BUF_Enemy_AvataindexActiv, int32_t{draw.Int(static_cast<int>(configMM->spriteAvatarS.size()))},
                false);
}

}  // namespace zonehold
