#pragma once
// A card's window: its name, its tile, the stats its level gives (each kind of window adds its own,
// M_WindCardKinds.h) with "+N" badges, and the upgrade: 10 points per current level and a gem
// price. The window is given its card as an integer (UpdateParam, index 0) and redraws when opened.
#include <cstdint>
#include <vector>

#include "battle/records/CardSaver.h"
#include "battle/rules/TypeStats.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/windows/AbstractWind.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

class ConfigMM;
class IDataMainManager;
class IWindManager;
class M_Card;
class M_Plus1;
class M_Wind_dop;

class M_WindCard : public AbstractWind {
 public:
  // Set in the scene; any may be missing.
  engine::Handle<engine::Label> txt_title, textPriceUpgrade, txt_hp, txt_damage;
  engine::Handle<engine::Button> buttonUpgrade, buttonChoose;
  std::vector<engine::Handle<engine::Label>> arrTxt_countUnit;
  engine::Handle<M_Plus1> PLUS_hp, PLUS_damage;
  std::vector<engine::Handle<M_Plus1>> arrPlus_Rank;

  /// The card shown; not_ until one is passed.
  TypeCard typeCard = TypeCard::not_;

  void Inject(engine::Container& c) override;
  /// Collects the tiles and card-only parts among its children and binds the buttons.
  void OnCreate() override;
  void UpdateParam(int32_t int1, int indexParam) override;
  using AbstractWind::UpdateParam;

  /// Redraws for the card shown (nothing while none is).
  void UpdateInfo();
  /// Raises the card one level when the points and gems allow it, the level and the payment as
  /// one change (CardPurchase.h); a price below 0 (an absurd stored level) refuses, and a second
  /// tap in the same frame does nothing.
  void ClickUpgrade();
  /// Closes this window and opens the slot choice with the card.
  void ClickChoose();

 protected:
  void OnOpenWind() override { UpdateInfo(); }
  void OnCloseWind() override {}
  /// The kind's own stats for the card's record.
  virtual void UpdateStats(const CardSave&) {}

  /// `txt_hp` and its badge with the integer part of the row's HP at `level`, rank 0.
  void ShowHp(TypeStats typeStats, int level);

  IDataMainManager* dataMainManager = nullptr;
  ConfigMM* configMM = nullptr;
  IWindManager* windManager = nullptr;
  CardSaver* cardSaver = nullptr;
  engine::SettingsStore* settings = nullptr;

 private:
  std::vector<engine::Handle<M_Card>> M_CardS;
  std::vector<engine::Handle<M_Wind_dop>> M_Wind_dopS;
  uint64_t upgradeFrame_ = UINT64_MAX;
};

}  // namespace zonehold
