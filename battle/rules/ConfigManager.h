#pragma once
// End-of-match bookkeeping: the result for the menu (the match hand-over flags) and one step of
// adaptive difficulty; plus the world's program-initialised flag and the number helpers kept with
// them.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/AbstractService.h"

namespace engine {
class Runtime;
class SettingsStore;
}

namespace zonehold {

class DataArenaMM;
class IDataMainManager;

class ConfigManager : public AbstractService<ConfigManager> {
 public:
  /// The world's flag: false when the world starts, set by its boot step; a menu or battle scene
  /// that starts while it is false goes to the boot scene.
  static bool& PROGRAM_isInit(engine::Runtime& runtime);

  void Inject(engine::Container& container) override;

  /// The end of a match: marks it won or lost for the menu when it was started, ended and has an
  /// arena (else resets the hand-over flags), takes one difficulty step (a win counted in its
  /// arena's record too), then saves the main data and the arena store as one change
  /// (MatchEndNote.h). A failed save is a warning; the match end still completes.
  void SetGEME_END(bool isWin);
  /// A match's end phase: the match is ended (GAME_isPlayEnd, in memory) and SetGEME_END records
  /// it, all in one change.
  void EndMatch(bool isWin);

  // Number helpers that the game keeps and nothing calls.
  static int PriceKey_newLevel(int nLevelNow);
  static int Get_minLVL_fromNLevel(int nLevel);
  static int Get_countKey_fromNLevel(int nLevel);
  /// countKey / 81 is a whole-number division, so fewer than 81 keys price as a.
  static int64_t PriceMoney_BuyCar(int numberBuyCar, int nlevel, int countKey);
  static int64_t PriceMoney_merge(int numberBuyPhone, int nlevel, int countKey);
  static int64_t Get_Money_oneTap__withoutBoost(int lvlCar);
  static float Boost_GetMultiplier(int Boost_level);
  static int64_t Get_Money_oneTap__withBoost(int lvlCar, int boostLevel);
  static int Boost_Get_PriceMoney(int Boost_level);
  static int Boost_Get_maxLevel(int nLevel);
  static int Speed_Get_procent(int Speed_level);
  static float Speed_Get_procent_1(int Speed_level);
  static int Speed_Get_PriceMoney(int Speed_level);
  static int Speed_Get_maxLevel(int nLevel);
  static std::pair<int, int> Get_partLevel(int nLevelGame);
  /// "999" shows as "0 999": the four-digit form starts at 999.
  static std::string Get_string_GameNumber(int64_t intPrice_long);
  static std::string Get_string_GameNumber(int intPrice);

 private:
  void SetWin();
  void SetLoss();
  // The end's values in memory (the flags, the step, the arena's win count).
  void RecordEnd(bool isWin);

  IDataMainManager* dataMainManager = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  engine::SettingsStore* settings = nullptr;
};

}  // namespace zonehold
