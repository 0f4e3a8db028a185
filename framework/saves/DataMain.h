#pragma once
// The keys of the main data store and their templates: each key's value kind, default, optional
// limits and check constant.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/saves/BoxedValue.h"

namespace engine::nrbf {
template <class T>
class RecordShape;
}

namespace zonehold {

/// The kind of a key's value.
enum class DataMainType : int32_t { Int = 0, Bool = 1, String = 2, Float = 3, Long = 4 };

/// The keys of the main data store.
enum class DataMainPeremen : int32_t {
  not_ = 0,
  nLevel = 10,
  countCoinLong = 20,
  isTutorialNeed = 21,
  nomerSetActiv = 32,
  GameHeart_my = 33,
  GameHeart_enemy = 34,
  countGameRes_Wood_float = 41,
  countGameRes_Stone_float = 42,
  countGameRes_Food_float = 43,
  countGameRes_Gold_float = 44,
  countGameRes_Silk_float = 45,
  STAT_countWin = 51,
  STAT_countLost = 52,
  Meta_Gold = 101,
  Meta_Gem = 102,
  Meta_namePL = 103,
  Meta_CupCurent = 107,
  Meta_CupOnlyPlus = 108,
  Meta_key = 109,
  Meta_hamer = 110,
  Meta_Experience = 112,
  Meta_lvlLiga = 115,
  BUF_Enemy_name = 121,
  BUF_Enemy_Cup = 122,
  BUF_Enemy_AvataindexActiv = 123,
  Meta_AvataCountOpen = 151,
  Meta_AvataindexActiv = 152,
  Difficult_kofIncomeGold_enemy = 201,
  Difficult_kofDamage_myUnit_hit_enemyBase = 202,
  Difficult_maxSecondWaitEnemy = 203,
  USER_countWinPodrjt = 204,
  GAME_numberArena = 501,
  GAME_isPlayStart = 502,
  GAME_isPlayEnd = 503,
  GAME_isHaveReward_win = 504,
  GAME_isHaveReward_loss = 505,
};

/// The key's name as written in code ("Meta_Gem"; "not" for not_), or "" for a number that is no key.
std::string_view KeyName(DataMainPeremen key);

/// A key's template.
struct DataMainSablon {
  DataMainType type = DataMainType::Int;
  /// The value read while none is stored.
  BoxedValue defaultFist;
  /// The key's check constant; 0 means no check.
  int16_t shifr = 0;
  /// The key is clamped to [minValue, maxValue].
  bool isLimit = false;
  BoxedValue minValue;
  BoxedValue maxValue;
};

/// A stored value and its check code (0 for values without a check).
struct DataMainStored {
  BoxedValue v;
  int16_t s = 0;
  bool operator==(const DataMainStored&) const = default;
  /// The stored layout (`DataMainManager+ST`), field by field in the stored order.
  static const engine::nrbf::RecordShape<DataMainStored>& Shape();
};

/// The stored table: only keys written since the file was started; every other key reads its default.
using DataMainTable = std::map<DataMainPeremen, DataMainStored>;

/// The template table, built once per process, and the rules every read and write follows.
class DataMain {
 public:
  /// Every key but not_, with its template.
  static const std::map<DataMainPeremen, DataMainSablon>& dictionary();
  /// The key's template, or null for a key without one.
  static const DataMainSablon* Find(DataMainPeremen key);

  /// The check code stored with an integer (or a text's length) of a key whose constant is
  /// `shifr` (non-zero). Never 0. See DataMain.cpp for the function.
  static int16_t CheckCode(int32_t number, int16_t shifr);
  /// What a read of `key` gives: none without a template; the default when the table lacks the
  /// key or its pair has a Fault; else the stored value.
  static BoxedValue Read(const DataMainTable& table, DataMainPeremen key);
  /// Why the pair stored under `key` does not read as stored ("" when it does): the key has no
  /// template, the value is of another kind (or a NaN float), its check code does not match, or
  /// it lies outside the key's limits or its range (RangeFault). Names the key.
  static std::string Fault(DataMainPeremen key, const DataMainStored& stored);
  /// The first fault of a loaded table, with the number of further faulty keys; "" when every
  /// stored pair reads as stored.
  static std::string Damage(const DataMainTable& table);
  /// The pair a write of `value` stores, or null when the write is ignored (no template, a value
  /// not exactly of the key's kind, a NaN float). Limits are applied.
  static std::optional<DataMainStored> Accept(DataMainPeremen key, const BoxedValue& value);
  /// `current` plus (or, with `subtract`, minus) `amount` for an Int, Float or Long key when the
  /// amount is exactly of its kind and not NaN; null otherwise. Integers saturate at the kind's
  /// range instead of wrapping.
  static std::optional<BoxedValue> Add(DataMainPeremen key, const BoxedValue& current, const BoxedValue& amount,
                                       bool subtract);
  /// The code stored with `value` under `sablon`.
  static int16_t CodeFor(const DataMainSablon& sablon, const BoxedValue& value);

  /// The length of a UTF-8 text in UTF-16 code units (what the check code of a text counts).
  static int32_t Utf16Length(std::string_view utf8);

  /// The longest name stored, in characters.
  static constexpr int kMaxName = 20;
  /// A typed name as it is stored: control characters (C0, DEL and the C1 range) dropped, other
  /// blanks made spaces, blanks trimmed at both ends, at most `maxChars` characters.
  static std::string CleanName(std::string_view typed, size_t maxChars = kMaxName);
  /// The most of a match resource the store keeps (far above what a match gathers).
  static constexpr float kMaxResource = 1e9f;
  /// Why a value of `key`'s kind lies outside the range the game's writes keep to, beyond the
  /// key's limits ("" when it does not): a match resource outside 0 to kMaxResource, a player's
  /// name that CleanName would change, an opponent's name (a handle of any length) that it would
  /// change but for its length. The check code does not cover these (a float carries none, a
  /// text's code only its length).
  static std::string RangeFault(DataMainPeremen key, const BoxedValue& value);
};

/// The value kind a template's type stores, as the index of its BoxedValue alternative.
constexpr size_t BoxIndex(DataMainType type) { return static_cast<size_t>(type) + 1; }

}  // namespace zonehold
