#pragma once
// A battle map's settings (start resources, map corners, whether this is the tutorial match) and
// the draw of the computer opponent (cups, name, avatar) when the match loads.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"
#include "framework/util/Rand.h"

namespace engine {
class Object;
}

namespace zonehold {

class ConfigMM;
class HodManager;
class IDataMainManager;

class GameSettingMM : public AbstractService<GameSettingMM> {
 public:
  /// The match's start resources.
  static constexpr float kStartRes_Wood = 100, kStartRes_Stone = 100, kStartRes_Food = 20, kStartRes_Silk = 0,
                         kStartRes_Gold = 0;
  const float StartRes_Wood = kStartRes_Wood, StartRes_Stone = kStartRes_Stone, StartRes_Food = kStartRes_Food,
              StartRes_Silk = kStartRes_Silk, StartRes_Gold = kStartRes_Gold;

  // Editor data: the lower-left and upper-right corners of the battle map (x and y).
  engine::Vec3 TRF_min{-20, -20, 0};
  engine::Vec3 TRF_max{20, 20, 0};

  /// The tutorial match; the build tutorial clears it when it ends.
  bool isTutorial = false;
  /// The scene's build tutorial (the object named "TutorialMM"), found while isTutorial is set.
  engine::Handle<engine::Object> tutorialMM;
  HodManager* hodManager = nullptr;

  void Inject(engine::Container& container) override;
  /// Called by the loading phase before any other match service: keeps the phase manager, reads
  /// the tutorial flag and draws the opponent into the main data store (unsaved).
  void Init(HodManager* hodManager1);

  /// The opponent's cups for the player's cups c, wins in a row w and level n: drawn from
  /// [c − 5, c + 10) while n ≤ 9, else [c + 8w − 10, c + n + 10w + 10); below 3 gives 3, above
  /// c + 200 gives c + 200.
  static int DrawEnemyCup(const Rand& rand, int c, int w, int n);

 private:
  IDataMainManager* dataMainManager = nullptr;
  ConfigMM* configMM = nullptr;
};

}  // namespace zonehold
