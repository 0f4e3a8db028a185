#pragma once
// A card of the build tray: shows its card's wood and stone price, reddens what the player cannot
// afford and greys out when either is short; a drag that starts on an affordable card goes to the
// drag-to-build mode. The view is recomputed whenever wood or stone changes and whenever the tray's
// state becomes active.
#include "battle/records/CardSaver.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/IDataMainManager.h"

namespace engine {
class UiGroup;
class Image;
class Label;
class Object;
}  // namespace engine

namespace zonehold {

class ISceneState;
class ISideWallet;
class IUserActionManager;
class UserAction_Build;

class UI_Card : public AbstractBehaviour,
                public IOnChangeDataMain,
                public IOnStateActivate,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler,
                public engine::IDataReferences {
 public:
  // Scene setup and editor data.
  ISceneState* sceneState = nullptr;
  TypeCard typeCard = TypeCard::not_;
  engine::Label* txt_priceWood = nullptr;
  engine::Label* txt_priceStone = nullptr;
  engine::Image* imgIconBuild = nullptr;
  engine::Object* GOB_Rank_II = nullptr;
  engine::Label* txt_Rank_II = nullptr;
  engine::Object* GOB_activ = nullptr;

  // Set by Init.
  const CardTable* cardTable = nullptr;
  float curent_priceWood = 0, curent_priceStone = 0;
  engine::UiGroup* canvasGroup = nullptr;
  engine::Color colorTextPrice = engine::Color::White();
  UserAction_Build* userAction_Build = nullptr;
  /// Both prices were affordable at the last recomputation.
  bool isCanClick = true;

  static constexpr engine::Color kColorShort{1, 0, 0, 1};

  void Inject(engine::Container& container) override;
  /// Its scene state, price texts, icon and highlight are needed; the rank badge may be left out.
  void References(engine::DataReferences& refs) const override {
    refs.Field("sceneState", sceneState);
    refs.Field("txt_priceWood", txt_priceWood);
    refs.Field("txt_priceStone", txt_priceStone);
    refs.Field("imgIconBuild", imgIconBuild);
    refs.Field("GOB_activ", GOB_activ);
    refs.OptionalField("GOB_Rank_II", GOB_Rank_II);
    refs.OptionalField("txt_Rank_II", txt_Rank_II);
  }
  /// Called by the tray. A card of kind `not` or without a row logs and stays greyed.
  void Init();
  void CheckView();
  /// Wood and stone both at least the price (equal is enough), against the live values.
  bool IsCanBuyBuild() const;
  /// Pays the price from the player's wallet (unsaved), as it stands: the drag asked
  /// IsCanBuyBuild when it began. The build mode calls it when the house is placed.
  void BuyBuild();
  void Set_Activ();
  void Set_InActiv();
  void Set_BuildDone() { CheckView(); }

  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;
  void Do() override { CheckView(); }
  void OnBeginDrag(engine::PointerEventData&) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData&) override {}

 protected:
  void OnEnable() override;

 private:
  IDataMainManager* dataMainManager = nullptr;  // tells of each change of wood and stone
  ISideWallet* wallet = nullptr;                // the player's: those counters, read and paid
  IUserActionManager* userActionManager = nullptr;
  CardSaver* cardSaver = nullptr;
  bool isInit_ = false;
};

}  // namespace zonehold
