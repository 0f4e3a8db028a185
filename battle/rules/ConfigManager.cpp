/*
 * Records how a match ended and moves the stored difficulty one step, up after a win and down
 * after a loss; it also carries stateless price, boost and number-format helpers. EndMatch and
 * SetGEME_END both pass SaveMatchEnd a callback that runs RecordEnd, which settles the hand-over
 * flags and then calls SetWin or SetLoss. Those steps change values in memory only and leave
 * saving to SaveMatchEnd. Inject has to run before them, since it supplies the store, arena and
 * settings services they use.
 */
#include "battle/rules/ConfigManager.h"

#include <cmath>
#include <exception>
#include <limits>

#include "battle/records/DataArenaMM.h"
#include "battle/rules/MatchEndNote.h"
#include "battle/rules/ProgramInit.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/util/Matt.h"

namespace zonehold {

using K = DataMainPeremen;

namespace {

// Truncation toward zero; a value the kind cannot hold gives its smallest value.
int64_t TruncLong(double x) {
  // The test is negated so that NaN, which fails every comparison, also takes this path. Casting a
  // double outside the range would be undefined behaviour.
  if (!(x < 9223372036854775808.0 && x >= -9223372036854775808.0)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

// "0 000": at least four digits, a blank before the last three (only ever given n >= 999).
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  // The padding guarantees four digits, so end − 3 is a valid position: 999 becomes "0 999" and
  // 1234 becomes "1 234".
  digits.insert(digits.end() - 3, ' ');
  return digits;
}

}  // namespace

bool& ConfigManager::PROGRAM_isInit(engine::Runtime& runtime) { return ProgramInit::Of(runtime).PROGRAM_isInit; }

void ConfigManager::Inject(engine::Container& container) {
  dataMainManager = &container.Resolve<IDataMainManager>();
  dataArenaMM = &container.Resolve<DataArenaMM>();
  settings = &container.Resolve<engine::SettingsStore>();
}

void ConfigManager::EndMatch(bool isWin) {
  // The flags, the step and the arena's win count land together, or the next start gives them
  // from the journal (a failed save is a warning; the match end completes).
  SaveMatchEnd(*settings, *dataMainManager, *dataArenaMM, [&] {
    // Must come before RecordEnd, which reads this flag: were it still false, the match would take
    // the reset branch and no reward flag would be set.
    dataMainManager->SetDataMain(K::GAME_isPlayEnd, true, false);
    RecordEnd(isWin);
  });
}

// Leaves GAME_isPlayEnd as it stands, so a match not yet marked as ended has its flags reset,
// though the difficulty step is still taken.
void ConfigManager::SetGEME_END(bool isWin) {
  SaveMatchEnd(*settings, *dataMainManager, *dataArenaMM, [&] { RecordEnd(isWin); });
}

void ConfigManager::RecordEnd(bool isWin) {
  IDataMainManager& d = *dataMainManager;
  int numberArena = d.Get<int32_t>(K::GAME_numberArena);
  bool isPlayStart = d.Get<bool>(K::GAME_isPlayStart);
  bool isPlayEnd = d.Get<bool>(K::GAME_isPlayEnd);
  if (isPlayEnd && isPlayStart && numberArena > 0) {
    d.SetDataMain(K::GAME_isHaveReward_win, isWin, false);
    d.SetDataMain(K::GAME_isHaveReward_loss, !isWin, false);
  } else {
    // SetWin reads the arena number again after this, so a win that took the reset branch looks up
    // arena −1; a null record there leaves the win count alone.
    d.SetDataMain(K::GAME_numberArena, int32_t{-1}, false);
    d.SetDataMain(K::GAME_isPlayStart, false, false);
    d.SetDataMain(K::GAME_isPlayEnd, false, false);
    d.SetDataMain(K::GAME_isHaveReward_win, false, false);
    d.SetDataMain(K::GAME_isHaveReward_loss, false, false);
  }
  if (isWin) SetWin();
  else SetLoss();
}

void ConfigManager::SetWin() {
  IDataMainManager& d = *dataMainManager;
  // Read before nLevel is raised below, so the thresholds 6 and 21 apply to the level the match
  // was played at.
  int level = d.Get<int32_t>(K::nLevel);
  float k = d.Get<float>(K::Difficult_kofIncomeGold_enemy);
  // The step of 0.07 stops at 0.9 before the smaller step of 0.03 takes over: 0.85 gives 0.9, and
  // the next win 0.93.
  k = k < 0.9f ? std::min(k + 0.07f, 0.9f) : k + 0.03f;
  d.SetDataMain(K::Difficult_kofIncomeGold_enemy, k, false);
  float damage = d.Get<float>(K::Difficult_kofDamage_myUnit_hit_enemyBase);
  // Falls quickly to exactly 1, then slowly: 1.1 gives 1.0, and the next win 0.934.
  damage = damage <= 1 ? damage - 0.066f : std::max(damage - 0.15f, 1.0f);
  d.SetDataMain(K::Difficult_kofDamage_myUnit_hit_enemyBase, damage, false);
  if (level >= 21) d.MinusDataMain(K::Difficult_maxSecondWaitEnemy, 0.35f, false);
  if (level >= 6) d.PlusDataMain(K::USER_countWinPodrjt, int32_t{1}, false);
  d.PlusDataMain(K::nLevel, int32_t{1}, false);
  if (ArenaSave* arena = dataArenaMM->Get_ArenaSave(d.Get<int32_t>(K::GAME_numberArena))) arena->countWin += 1;
}

// Each step is larger than the one a win takes the other way: 0.15 of income undoes two wins below
// 0.9 and five above it. The level stays as it is. The wins in a row drop to 0 at every level,
// though SetWin counts them only from level 6.
void ConfigManager::SetLoss() {
  IDataMainManager& d = *dataMainManager;
  int level = d.Get<int32_t>(K::nLevel);
  d.MinusDataMain(K::Difficult_kofIncomeGold_enemy, 0.15f, false);
  float damage = d.Get<float>(K::Difficult_kofDamage_myUnit_hit_enemyBase);
  damage = damage > 1 ? damage + 0.1f : damage + 0.2f;
  d.SetDataMain(K::Difficult_kofDamage_myUnit_hit_enemyBase, damage, false);
  if (level >= 21) d.PlusDataMain(K::Difficult_maxSecondWaitEnemy, 2.0f, false);
  d.SetDataMain(K::USER_countWinPodrjt, int32_t{0}, false);
}

// ---- number helpers ----

int ConfigManager::PriceKey_newLevel(int nLevelNow) {
  switch (nLevelNow) {
    case 1:
    case 2: return 13;
    case 3: return 27;
    default: return 81;
  }
}

int ConfigManager::Get_minLVL_fromNLevel(int nLevel) {
  if (nLevel < 5) return 1;
  // Level 5 gives 2 and level 14 gives 11, the value that all later levels keep.
  if (nLevel < 15) return nLevel - 3;
  return 11;
}

int ConfigManager::Get_countKey_fromNLevel(int) { return 1; }

int64_t ConfigManager::PriceMoney_BuyCar(int, int nlevel, int countKey) {
  if (nlevel == 1) return 1;
  if (nlevel == 2) return 3;
  if (nlevel == 3) return 9;
  double a = nlevel < 2 ? 1 : std::pow(3.0, nlevel - 1);
  double b = nlevel < 2 ? 1 : std::pow(3.0, nlevel);
  // Works as a switch: 0 up to 80 keys, 1 from 81, so x is either a or b. At level 4 without keys
  // a = 27, the next line doubles it to 54, and the factor 0.25 makes it 13.5, returned as 13.
  double x = std::min(countKey / 81, 1) * (b - a) + a;
  if (nlevel >= 4) x *= (3.0 * nlevel - 10) * 0.5 + 1;
  if (nlevel <= 12) x *= Matt::Get_Y2(4.0, static_cast<double>(nlevel), 10.0, 0.25, 1.0);
  return TruncLong(x);
}

int64_t ConfigManager::PriceMoney_merge(int numberBuyPhone, int nlevel, int countKey) {
  int64_t one = PriceMoney_BuyCar(numberBuyPhone, nlevel, countKey);
  // The smallest value is TruncLong's mark for a price that doesn't fit. It is passed on, and a
  // price above half the maximum gives it too, because doubling either would overflow.
  return one == std::numeric_limits<int64_t>::min() || one > std::numeric_limits<int64_t>::max() / 2
             ? std::numeric_limits<int64_t>::min()
             : 2 * one;
}

int64_t ConfigManager::Get_Money_oneTap__withoutBoost(int lvlCar) {
  return lvlCar < 2 ? 1 : TruncLong(std::pow(3.0, lvlCar - 1));
}

float ConfigManager::Boost_GetMultiplier(int Boost_level) { return static_cast<float>(Boost_level) * 0.5f + 1; }

int64_t ConfigManager::Get_Money_oneTap__withBoost(int lvlCar, int boostLevel) {
  double m = boostLevel == 0 ? 1 : boostLevel * 0.5 + 1;
  // Rounds up, so a fraction from the boost counts in full: level 2 with boost 1 gives 1.5 × 3 =
  // 4.5, returned as 5.
  return TruncLong(std::ceil(m * (lvlCar < 2 ? 1 : std::pow(3.0, lvlCar - 1))));
}

int ConfigManager::Boost_Get_PriceMoney(int Boost_level) {
  if (Boost_level == 0) return 50;
  if (Boost_level == 1) return 120;
  if (Boost_level == 2) return 210;
  double m = Boost_level * 0.5 + 1;
  // The power of three rises every third level, and dividing by 2.999 makes sure a multiple of 3
  // already reaches the next one. Level 3 gives 2.5 × 81 × 2 = 405.
  double p = std::pow(3.0, std::floor(Boost_level / 2.999) + 3);
  return Matt::TruncInt(m * p * (Boost_level % 3 + 2));
}

int ConfigManager::Boost_Get_maxLevel(int nLevel) { return 3 * nLevel - 9; }
int ConfigManager::Speed_Get_procent(int Speed_level) { return 5 * Speed_level; }
float ConfigManager::Speed_Get_procent_1(int Speed_level) { return (5.0f * Speed_level + 100) / 100; }

int ConfigManager::Speed_Get_PriceMoney(int Speed_level) {
  if (Speed_level == 0) return 50;
  if (Speed_level == 1) return 120;
  // Scales two speed levels to three boost levels, so speed level 2 has m = 3 and costs 2.5 × 81 ×
  // 2 = 405, the same as boost level 3.
  int m = Matt::TruncInt(1.5 * Speed_level);
  double f = m == 0 ? 1 : m * 0.5 + 1;
  double p = std::pow(3.0, std::floor(Speed_level / 1.999) + 3);
  return Matt::TruncInt(f * p * (Speed_level % 2 + 2));
}

// Reaches 0 at level 3, as Boost_Get_maxLevel does, and is negative below it.
int ConfigManager::Speed_Get_maxLevel(int nLevel) { return 2 * nLevel - 6; }

std::pair<int, int> ConfigManager::Get_partLevel(int nLevelGame) {
  // Dividing by slightly more than 3 keeps each multiple of 3 as the last step of its part: 3
  // gives {1, 3} and 4 gives {2, 1}.
  int a = static_cast<int>(std::floor(nLevelGame / 3.0001));
  return {a + 1, nLevelGame - 3 * a};
}

std::string ConfigManager::Get_string_GameNumber(int64_t n) {
  if (n < 999) return std::to_string(n);
  if (n < 9999) return Grouped(n);
  // The division drops the remainder, so 12 999 shows as "12 K".
  if (n < 999999) return std::to_string(n / 1000) + " K";
  if (n < 9999999) return Grouped(n / 1000) + " K";
  if (n < 999999999) return std::to_string(n / 1000000) + " M";
  if (n < 9999999999) return Grouped(n / 1000000) + " M";
  if (n < 999999999999) return std::to_string(n / 1000000000) + " T";
  return Grouped(n / 1000000000) + " T";
}

std::string ConfigManager::Get_string_GameNumber(int n) {
  if (n < 999) return std::to_string(n);
  if (n < 9999) return Grouped(n);
  if (n < 999999) return std::to_string(n / 1000) + " K";
  if (n < 9999999) return Grouped(n / 1000) + " K";
  // The largest int is about 2147 million, so no further unit is needed. It shows as "2147 M"
  // here, where the 64-bit overload groups it as "2 147 M".
  return std::to_string(n / 1000000) + " M";
}

}  // namespace zonehold
