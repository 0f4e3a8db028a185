#pragma once
// Build cards: each kind's editor row (the house it builds, its price in the match, its name and
// picture) and the player's stored progress with it (level, upgrade points, add-on levels).
#include <string>
#include <vector>

#include "battle/records/TypeCard.h"
#include "battle/records/TypeHouse.h"
#include "engine/core/EditorData.h"
#include "framework/saves/AbstractSaver.h"
#include "framework/windows/TypeWind.h"

namespace zonehold {

/// The player's progress with one card kind.
struct CardSave {
  TypeCard typeCard = TypeCard::not_;
  int32_t lvlCard = 1;
  int32_t upgradePoints = 0;
  int32_t dop_lvl_Gold = 1;
  int32_t dop_lvl_Hp = 1;
  /// 0: the attack add-on is locked.
  int32_t dop_lvl_Attack = 0;

  /// Gems to raise the card one level: 5, 25, 50 at levels 1 to 3 (50 below 1), then each level
  /// adds 1.1 times the previous step (77, 107, 141 at levels 4 to 6).
  int GetPrice_lvlCard() const;
  /// The price of the next gold, health and attack add-on level (GetPrice_dop_lvl of each).
  int GetPrice_dop_lvl_1() const { return GetPrice_dop_lvl(dop_lvl_Gold); }
  int GetPrice_dop_lvl_2() const { return GetPrice_dop_lvl(dop_lvl_Hp); }
  int GetPrice_dop_lvl_3() const { return GetPrice_dop_lvl(dop_lvl_Attack); }
  /// The sum over i = 1 .. dop_lvl of (1 + 0.15 i), truncated (0 below level 1).
  static int GetPrice_dop_lvl(int dop_lvl);

  /// The highest card level gems can buy: the upgrade from 169 costs 2,044,184,192 gems, and from
  /// 170 on no 32-bit integer holds the price (the upgrade is refused).
  static constexpr int32_t kMaxLvlCard = 170;
  /// The highest add-on level hammers can buy: the level from 169,206 costs 2,147,482,752
  /// hammers, and from 169,207 on no 32-bit integer holds the price (the purchase is refused).
  static constexpr int32_t kMaxDopLvl = 169207;
  /// The first field outside the range the game writes, named ("" when none): lvlCard 1 to
  /// kMaxLvlCard, upgradePoints not negative, dop_lvl_Gold and dop_lvl_Hp 1 to kMaxDopLvl,
  /// dop_lvl_Attack 0 (locked) to kMaxDopLvl.
  std::string Fault() const;
  /// Each field at the nearest end of its range.
  void Clamp();

  bool operator==(const CardSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<CardSave>& Shape();
};

/// One card kind's editor row.
struct CardTable {
  TypeCard typeCard = TypeCard::not_;
  CardSave cardSaveBegin;
  TypeHouse typeHouse = TypeHouse::not_;
  std::string nameCard;
  int32_t priceWood = 0;
  int32_t priceStone = 0;
  /// The card's picture, named by its character.
  std::string mySprite;
  TypeWind typeWind_info = TypeWind::not_;

  const std::string& Get_sprite(int) const { return mySprite; }
};
void from_data(const engine::DataReader& r, CardTable& t);

class CardSaver : public AbstractSaver<TypeCard, CardSave, CardTable, CardSaver> {
 public:
  /// The game's card rows (data/tables/cards.json).
  static std::vector<CardTable> LoadTables(engine::EditorData& data) {
    return LoadTableFile<CardTable>(data, "tables/cards.json");
  }

 protected:
  TypeCard Get_TypeXXX_from_XXXTable(const CardTable& t) const override { return t.typeCard; }
  const CardSave& Get_xxxSaveBegin_from_XXXTable(const CardTable& t) const override { return t.cardSaveBegin; }
  TypeCard Get_TypeXXX_from_XXXSave(const CardSave& s) const override { return s.typeCard; }
  std::string RecordFault(const CardSave& s) const override { return s.Fault(); }
  void RepairRecord(CardSave& s) const override { s.Clamp(); }
};

}  // namespace zonehold
