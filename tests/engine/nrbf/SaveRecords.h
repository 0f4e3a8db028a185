#pragma once
// The save records the reader's tests run on: the game's own records and stored layouts (so a
// stored member renamed or moved in the game fails the golden files), and a copy of the league
// record, whose store is still to come; golden/Generator.cs makes the files field for field.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/records/HeroSaver.h"
#include "meta/ladder/DataLigaMM.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/DataMain.h"

namespace nrbf_test {

using engine::nrbf::Boxed;
using engine::nrbf::RecordShape;

using zonehold::ArenaSave;
using zonehold::CardSave;
using zonehold::ChestPlaceSave;
using zonehold::DataMainPeremen;
using zonehold::HeroSave;
using zonehold::HouseSave;
using zonehold::ResSave;
using zonehold::LiderSave;
using zonehold::StatusChest;
using zonehold::TypeCard;
using zonehold::TypeHero;
using zonehold::TypeHouse;
using zonehold::TypeRes;
using ST = zonehold::DataMainStored;

inline const RecordShape<ST>& StShape() { return ST::Shape(); }
inline const RecordShape<CardSave>& CardShape() { return CardSave::Shape(); }
inline const RecordShape<HeroSave>& HeroShape() { return HeroSave::Shape(); }
inline const RecordShape<HouseSave>& HouseShape() { return HouseSave::Shape(); }
inline const RecordShape<ResSave>& ResShape() { return ResSave::Shape(); }
inline const RecordShape<ArenaSave>& ArenaShape() { return ArenaSave::Shape(); }
inline const RecordShape<ChestPlaceSave>& ChestShape() { return ChestPlaceSave::Shape(); }

inline const RecordShape<LiderSave>& LiderShape() { return LiderSave::Shape(); }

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
      "DataMain.bin", "DataMainInKeyOrder.bin", "DataMainEmpty.bin", "CardSave.bin", "HeroSave.bin", "HouseSave.bin", "ResSave.bin",
      "ArenaSave.bin", "ChestPlaceSave.bin", "LiderSave.bin", "LiderSaveEmpty.bin", "AllKinds.bin"};
  return names;
}

}  // namespace nrbf_test
