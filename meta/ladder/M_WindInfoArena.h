#pragma once
// The arena info window: the carousel's current arena, the rewards of one win and of completing
// it, and a battle button of its own. Every opening redraws it.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/ui/Graphic.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

class DataArenaMM;
class DataChestMM;
class M_ArenaMM;
class M_but_PVP;

class M_WindInfoArena : public AbstractWind {
 public:
  M_WindInfoArena() { typeWind = TypeWind::Meta_InfoArena; }

  // Set in the scene; any may be missing.
  engine::Handle<engine::Label> txt_title, txt_title2, txt_reward_Gem, txt_reward_Hamer, txt_reward_Key, txt_reward_Cup,
      txt_reward_Experience, txt_rewardArena_Gem, txt_rewardArena_Hamer;
  engine::Handle<engine::Object> gob_reward_Cup, gobrewardArena;
  /// The arena's picture, the chest of one win and the chest of completing the arena.
  engine::Handle<engine::Image> imageMain, img_reward_chest, img_rewardArena_chest;
  std::vector<engine::Handle<engine::Object>> gobMaps, gobInfos;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void UpdateInfo();

 protected:
  void OnOpenWind() override { UpdateInfo(); }
  void OnCloseWind() override {}

 private:
  M_ArenaMM* m_AranaMM = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  DataChestMM* dataChestMM = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  M_but_PVP* m_but_PVP = nullptr;
};

}  // namespace zonehold
