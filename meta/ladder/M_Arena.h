#pragma once
// One card of the arena carousel: the arena's number, whether it is locked and how many more cups
// unlock it, its cup progress, the cups of one win and one loss, and the victory rewards.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/ui/Controls.h"
#include "engine/render/RenderApi.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class DataArenaMM;
class DataChestMM;
class IDataMainManager;
class IUIFlyManager;
struct ArenaTable;
class IVibroManager;
class IMatchResult;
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
  /// The arena's picture and the picture of the chest one win gives.
  engine::Handle<engine::Image> imageMain, txt_VictoryRewards_chest;

  void Inject(engine::Container& c) override;
  /// Binds the card to arena `indexArena1 + 1` and draws it; `needCupForOpen` is the running
  /// unlock need of the cards up to this one.
  void Init(int indexArena1, int needCupForOpen);
  /// On a locked card: recomputes whether its need is reached and the need label.
  void Update_needCupForOpen(int needCupForOpen);
  /// Unlocks the arena when its need is reached and it is not open yet.
  void OpenArena();

  /// The win on this arena: cups added and saved, the win's icons flown, the cup slider moved
  /// over 1 s; a win that completes the arena pays the completion reward as it is saved, then
  /// shows the badge and flies the reward. Ends at once on a locked arena, after 1 s without
  /// completion, after 3 s with it.
  /// Cancelling ends it at its next wait; what was saved stays.
  engine::Task<> ArenaWin(engine::CancellationToken ct);
  /// The loss on this arena: cups taken (never below 0) and saved, the key flight (not after a
  /// match left without a result) and the slider over 1 s. On a complete arena the cups stay: 1 s
  /// with the flight, at once when `isLossAuto`. Ends at once on a locked arena.
  engine::Task<> ArenaLoss(engine::CancellationToken ct, bool isLossAuto);

  static std::string NeedCupText(int more);
  /// "{cups} / {max}" with the cups rounded to the nearest whole number, halves to even.
  static std::string CupText(float cups, int max);

 private:
  IDataMainManager* dataMainManager = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  DataChestMM* dataChestMM = nullptr;
  M_ArenaMM* m_ArenaMM = nullptr;
  IMatchResult* m_ActMM = nullptr;
  IVibroManager* vibroManager = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  IUIFlyManager* uiFlyManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  engine::Tween cupTween;

  void FlyWin(const ArenaTable& row);
  void FlyLoss(const ArenaTable& row);
  void FlyComplete(const ArenaTable& row);
  void TweenCups(int countCurrentCup, int countCup_max);
};

}  // namespace zonehold
