#pragma once
// The game's save records as the tests describe them, matching golden/Generator.cs field for field.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/Records.h"

namespace nrbf_test {

using engine::nrbf::Boxed;
using engine::nrbf::RecordShape;

enum class DataMainPeremen : int32_t {
  nLevel = 10, countCoinLong = 20, isTutorialNeed = 21, countGameRes_Wood_float = 41, Meta_namePL = 103,
  BUF_Enemy_name = 121, GAME_numberArena = 501,
};
enum class TypeCard : int32_t { not_ = 0, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 };
enum class TypeHouse : int32_t { not_ = 0, Base = 1, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 };
enum class TypeRes : int32_t { not_ = 0, Wood = 10, Stone = 11, Food = 12, Gold = 13, Silk = 14 };
enum class TypeHero : int32_t { not_ = 0, Simple_Sword = 11, Simple_Archer = 12, Epic_Sword = 51, Epic_Archer = 52 };
enum class StatusChest : int32_t { not_ = 0, closed = 1, processOpen = 2, needOpen = 3 };

struct ST {
  Boxed v;
  int16_t s = 0;
  bool operator==(const ST&) const = default;
};
struct CardSave {
  TypeCard typeCard = TypeCard::not_;
  int32_t lvlCard = 1, upgradePoints = 0, dop_lvl_Gold = 1, dop_lvl_Hp = 1, dop_lvl_Attack = 0;
  bool operator==(const CardSave&) const = default;
};
struct HeroSave {
  TypeHero typeHero = TypeHero::not_;
  int32_t nLevel_Hero = 1;
  bool operator==(const HeroSave&) const = default;
};
struct HouseSave {
  TypeHouse typeHouse = TypeHouse::not_;
  bool operator==(const HouseSave&) const = default;
};
struct ResSave {
  TypeRes typeRes = TypeRes::not_;
  bool operator==(const ResSave&) const = default;
};
struct ArenaSave {
  int32_t numberArena = 0;
  bool isOpen = false, isComplete = false;
  int32_t countCurrentCup = 0, countWin = 0;
  bool operator==(const ArenaSave&) const = default;
};
struct ChestPlaceSave {
  int32_t indexPlace = 0;
  bool isHaveChest = false;
  int32_t have_lvlChest = -1;
  StatusChest have_statusChest = StatusChest::not_;
  int64_t have_timeStartOpen = 0;
  bool operator==(const ChestPlaceSave&) const = default;
};
struct LiderSave {
  bool isPL = false;
  int32_t indexImg = 0;
  std::string nameUser;
  int32_t countCup = 0;
  bool operator==(const LiderSave&) const = default;
};

inline const RecordShape<ST>& StShape() {
  static const auto s = RecordShape<ST>("DataMainManager+ST", true).Field("v", &ST::v).Field("s", &ST::s);
  return s;
}
inline const RecordShape<CardSave>& CardShape() {
  static const auto s = RecordShape<CardSave>("CardSave")
                            .Enum("typeCard", &CardSave::typeCard, "TypeCard")
                            .Field("lvlCard", &CardSave::lvlCard)
                            .Field("upgradePoints", &CardSave::upgradePoints)
                            .Field("dop_lvl_Gold", &CardSave::dop_lvl_Gold)
                            .Field("dop_lvl_Hp", &CardSave::dop_lvl_Hp)
                            .Field("dop_lvl_Attack", &CardSave::dop_lvl_Attack);
  return s;
}
inline const RecordShape<HeroSave>& HeroShape() {
  static const auto s = RecordShape<HeroSave>("HeroSave")
                            .Enum("typeHero", &HeroSave::typeHero, "TypeHero")
                            .Field("nLevel_Hero", &HeroSave::nLevel_Hero);
  return s;
}
inline const RecordShape<HouseSave>& HouseShape() {
  static const auto s = RecordShape<HouseSave>("HouseSave").Enum("typeHouse", &HouseSave::typeHouse, "TypeHouse");
  return s;
}
inline const RecordShape<ResSave>& ResShape() {
  static const auto s = RecordShape<ResSave>("ResSave").Enum("typeRes", &ResSave::typeRes, "TypeRes");
  return s;
}
inline const RecordShape<ArenaSave>& ArenaShape() {
  static const auto s = RecordShape<ArenaSave>("ArenaSave")
                            .Field("numberArena", &ArenaSave::numberArena)
                            .Field("isOpen", &ArenaSave::isOpen)
                            .Field("isComplete", &ArenaSave::isComplete)
                            .Field("countCurrentCup", &ArenaSave::countCurrentCup)
                            .Field("countWin", &ArenaSave::countWin);
  return s;
}
inline const RecordShape<ChestPlaceSave>& ChestShape() {
  static const auto s = RecordShape<ChestPlaceSave>("ChestPlaceSave")
                            .Field("indexPlace", &ChestPlaceSave::indexPlace)
                            .Field("isHaveChest", &ChestPlaceSave::isHaveChest)
                            .Field("have_lvlChest", &ChestPlaceSave::have_lvlChest)
                            .Enum("have_statusChest", &ChestPlaceSave::have_statusChest, "StatusChest")
                            .Field("have_timeStartOpen", &ChestPlaceSave::have_timeStartOpen);
  return s;
}
inline const RecordShape<LiderSave>& LiderShape() {
  static const auto s = RecordShape<LiderSave>("LiderSave")
                            .Field("isPL", &LiderSave::isPL)
                            .Field("indexImg", &LiderSave::indexImg)
                            .Field("nameUser", &LiderSave::nameUser)
                            .Field("countCup", &LiderSave::countCup);
  return s;
}

/// The arena record as a build that stores its members in another order would record it.
inline const RecordShape<ArenaSave>& ReorderedArenaShape() {
  static const auto s = RecordShape<ArenaSave>("ArenaSave")
                            .Field("countWin", &ArenaSave::countWin)
                            .Field("numberArena", &ArenaSave::numberArena)
                            .Field("isComplete", &ArenaSave::isComplete)
                            .Field("countCurrentCup", &ArenaSave::countCurrentCup)
                            .Field("isOpen", &ArenaSave::isOpen);
  return s;
}

inline std::string GoldenPath(const std::string& name) {
  return std::string(ZH_SOURCE_DIR) + "/tests/engine/nrbf/golden/" + name;
}
inline std::vector<uint8_t> Golden(const std::string& name) {
  std::ifstream in(GoldenPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
/// Where two streams first differ, for a readable failure ("" when they are equal).
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size());
}

inline const std::vector<std::string>& GoldenNames() {
  static const std::vector<std::string> names = {
      "DataMain.bin", "DataMainEmpty.bin", "CardSave.bin", "HeroSave.bin", "HouseSave.bin", "ResSave.bin",
      "ArenaSave.bin", "ChestPlaceSave.bin", "LiderSave.bin", "LiderSaveEmpty.bin", "AllKinds.bin"};
  return names;
}

}  // namespace nrbf_test
