#pragma once
// The Base tab's card: three add-on upgrades paid in hammers (gold income, hit points, attack) and
// the one-time gem unlock of attack. Each button shows its add-on level and price; the card shows the
// combined level, and the gold and hit-point buttons their value with a "+N" badge. The values follow
// their own add-on levels, so each purchase raises its own value.
#include "battle/records/TypeCard.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/IOnChangeDataMain.h"

namespace engine {
class SettingsStore;
class TweenManager;
}

namespace zonehold {

struct CardSave;
class CardSaver;
class ConfigMM;
class IDataMainManager;
class ISceneState;
class M_base_ButUp;

class M_base_cardOne : public AbstractBehaviour, public IOnChangeDataMain, public IOnStateActivate {
 public:
  /// Editor data: the card whose record holds the add-on levels, and the gems that unlock attack.
  TypeCard typeCard = TypeCard::Sklad;
  int atackLock_PRICE = 100;
  // Set in the scene; any may be missing.
  engine::Handle<engine::Label> txt_lvlCard;
  engine::Handle<engine::Object> transform_mainIMG, gob_Lock;
  engine::Handle<M_base_ButUp> butUp_gold, butUp_HP, butUp_AttakLock, butUp_Attak;
  engine::Handle<engine::UiGroup> contGroup;

  void Inject(engine::Container& c) override;
  /// Binds the four buttons.
  void OnCreate() override;
  void OnStart() override { UpdateAll(); }

  void UpdateAll();
  /// The purchases; each lands whole with its payment (CardPurchase.h).
  void Click_gold();
  void Click_hp();
  void Click_Attak();
  void Click_AttakLock();
  void MainIMG_shake();

  /// The gold a base of that level earns in a minute ("{0:F2}" of it is shown).
  static float GoldPerMinute(int level);

  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) override;
  void Do() override { UpdateAll(); }

 protected:
  void OnEnable() override;

 private:
  /// Pays `price` hammers for one more level of the record's add-on `level` when the player has
  /// them, the level and the payment as one change (CardPurchase.h).
  void BuyWithHammers(int32_t CardSave::*level, int price);

  IDataMainManager* dataMainManager = nullptr;
  ISceneState* sceneState = nullptr;
  ConfigMM* configMM = nullptr;
  CardSaver* cardSaver = nullptr;
  engine::SettingsStore* settings = nullptr;
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
