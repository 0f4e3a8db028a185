#pragma once
// One card of the arena carousel: the arena's number, whether it is locked and how many more cups
// unlock it, its cup progress, the cups of one win and one loss, and the victory rewards.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class DataArenaMM;
class IDataMainManager;
class IVibroManager;
class M_ArenaMM;

class M_Arena : public AbstractBehaviour {
 public:
  int indexArena = -1;
  int nomerArena = -1;
  bool isOpen = false;
  bool isNeedOpen = false;

  // Views, set by the card template; any may be missing.
  engine::Handle<engine::Object> gobLock, gobViewCup, gobiconInfo, gobNeedCup, gobArenaCompleted, gobPlusWin,
      gobPlusLoss, gob_VictoryRewards;
  engine::Handle<engine::Label> textArena, textNeedCup, textPlusWin, textPlusLoss, txt_Text_cup, txt_VictoryRewards_gem;
  engine::Handle<engine::Slider> mySlider_cup;
  engine::Handle<engine::Image> imageMain;

  void Inject(engine::Container& c) override;
  /// Binds the card to arena `indexArena1 + 1` and draws it; `needCupForOpen` is the running
  /// unlock need of the cards up to this one.
  void Init(int indexArena1, int needCupForOpen);
  /// On a locked card: recomputes whether its need is reached and the need label.
  void Update_needCupForOpen(int needCupForOpen);
  /// Unlocks the arena when its need is reached and it is not open yet.
  void OpenArena();

  static std::string NeedCupText(int more);

 private:
  IDataMainManager* dataMainManager = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  M_ArenaMM* m_ArenaMM = nullptr;
  IVibroManager* vibroManager = nullptr;
  engine::ISpriteService* sprites = nullptr;
};

}  // namespace zonehold
