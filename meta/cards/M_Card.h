#pragma once
// One card tile: the card's level and its upgrade points against the next level's need, a mark when
// the points are enough, and a lock cover. A tap opens the card's window with the card. The tile
// keeps itself current: at start, when its scene state activates and every rare update.
#include "battle/records/TypeCard.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"

namespace zonehold {

class CardSaver;
class ISceneState;
class IWindManager;

class M_Card : public AbstractBehaviour, public IOnStateActivate, public IOnRareUpdate {
 public:
  TypeCard typeCard = TypeCard::not_;
  // Views, set by the tile's template; any may be missing.
  engine::Handle<engine::Label> txtLevel, txtPump;
  engine::Handle<engine::Slider> sliderPump;
  engine::Handle<engine::Object> gobUP, gobLock;
  /// False: a tap does nothing.
  bool isCanClick = true;

  void Inject(engine::Container& c) override;
  /// Binds the tile's button (on its object) and hides the lock cover.
  void OnCreate() override;
  void OnStart() override { UpdateCard(); }

  void UpdateCard();
  /// The tap disabled and the lock cover shown.
  void SetLock();
  void ClickThis();

  void Do() override { UpdateCard(); }
  void Do(float) override { UpdateCard(); }

  /// "Level {0}" and "{0}/{1}" of a record.
  static std::string LevelText(int lvlCard);
  static std::string PumpText(int upgradePoints, int lvlCard);

 protected:
  void OnEnable() override;

 private:
  ISceneState* sceneState = nullptr;
  IWindManager* windManager = nullptr;
  CardSaver* cardSaver = nullptr;
};

}  // namespace zonehold
