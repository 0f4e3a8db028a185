/*
 * Decides which values the main data store accepts, what is stored for them and what a read gives
 * back. A fixed list of keys and templates feeds a lookup table, and reads, writes and sums start
 * by finding the key there. Accept turns a value into a stored pair; Fault judges such a pair, and
 * Read gives the key's default in place of a faulty one. Both sides take the check code from
 * CodeFor, so a change to it makes integers and texts already saved read as defaults. The stored
 * tables belong to the callers and are passed in.
 */
#include "framework/saves/DataMain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace zonehold {

std::string Describe(const BoxedValue& value) {
  // The bool overload has to stay beside the integer ones: without it a bool would promote to
  // int32_t and print as "int 1".
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int32_t v) const { return engine::Format("int {}", v); }
    std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
    std::string operator()(const std::string& v) const { return "text \"" + v + "\""; }
    std::string operator()(float v) const { return engine::Format("float {}", v); }
    std::string operator()(int64_t v) const { return engine::Format("long {}", v); }
  };
  return std::visit(V{}, value);
}

namespace {

using K = DataMainPeremen;
using T = DataMainType;

// These helpers fill the template by position, so they must follow the member order of
// DataMainSablon. Empty braces leave a limit as none, which Clamp and Outside treat as an open
// end.
DataMainSablon Int(int32_t def, int16_t shifr) { return {T::Int, def, shifr, false, {}, {}}; }
DataMainSablon IntLimit(int32_t def, int32_t lo, int32_t hi, int16_t shifr) { return {T::Int, def, shifr, true, lo, hi}; }
DataMainSablon Bool(bool def, int16_t shifr) { return {T::Bool, def, shifr, false, {}, {}}; }
DataMainSablon Text(const char* def, int16_t shifr) { return {T::String, std::string(def), shifr, false, {}, {}}; }
DataMainSablon Float(float def, int16_t shifr) { return {T::Float, def, shifr, false, {}, {}}; }
// Limits act differently on writes and reads. With 0.5 to 1.1 and default 0.6, writing 2 stores
// 1.1, but a loaded 2 is a fault and reads as 0.6.
DataMainSablon FloatLimit(float def, float lo, float hi, int16_t shifr) { return {T::Float, def, shifr, true, lo, hi}; }
DataMainSablon Long(int64_t def, int16_t shifr) { return {T::Long, def, shifr, false, {}, {}}; }

// The name serves KeyName alone; the lookup table copies just the key and the template.
struct Entry {
  K key;
  const char* name;
  DataMainSablon sablon;
};

// Check constants are arbitrary, fixed and non-zero; changing one makes stored values of that
// key read as the default.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {K::nLevel, "nLevel", Int(1, 0x1F3B)},
      {K::countCoinLong, "countCoinLong", Long(5, 0x2A61)},
      {K::isTutorialNeed, "isTutorialNeed", Bool(true, 0x0C5D)},
      {K::nomerSetActiv, "nomerSetActiv", Int(1, 0x3E17)},
      {K::GameHeart_my, "GameHeart_my", Int(5, 0x4B09)},
      {K::GameHeart_enemy, "GameHeart_enemy", Int(5, 0x52C3)},
      {K::countGameRes_Wood_float, "countGameRes_Wood_float", Float(100, 0x6D21)},
      {K::countGameRes_Stone_float, "countGameRes_Stone_float", Float(100, 0x71AF)},
      {K::countGameRes_Food_float, "countGameRes_Food_float", Float(0, 0x0E4B)},
      {K::countGameRes_Gold_float, "countGameRes_Gold_float", Float(0, 0x1A77)},
      {K::countGameRes_Silk_float, "countGameRes_Silk_float", Float(0, 0x2D95)},
      {K::STAT_countWin, "STAT_countWin", Int(0, 0x3C0F)},
      {K::STAT_countLost, "STAT_countLost", Int(0, 0x4F31)},
      {K::Meta_Gold, "Meta_Gold", Int(50, 0x5E6B)},
      {K::Meta_Gem, "Meta_Gem", Int(5, 0x6A8D)},
      {K::Meta_namePL, "Meta_namePL", Text("Player10453", 0x7B13)},
      {K::Meta_CupCurent, "Meta_CupCurent", IntLimit(0, 0, std::numeric_limits<int32_t>::max(), 0x0B7F)},
      {K::Meta_CupOnlyPlus, "Meta_CupOnlyPlus", Int(0, 0x1C29)},
      {K::Meta_key, "Meta_key", Int(0, 0x2E53)},
      {K::Meta_hamer, "Meta_hamer", Int(0, 0x3F85)},
      {K::Meta_Experience, "Meta_Experience", Int(0, 0x40B7)},
      {K::Meta_lvlLiga, "Meta_lvlLiga", Int(1, 0x51E9)},
      {K::BUF_Enemy_name, "BUF_Enemy_name", Text("Player9432", 0x621B)},
      {K::BUF_Enemy_Cup, "BUF_Enemy_Cup", Int(54, 0x734D)},
      {K::BUF_Enemy_AvataindexActiv, "BUF_Enemy_AvataindexActiv", Int(2, 0x047F)},
      {K::Meta_AvataCountOpen, "Meta_AvataCountOpen", Int(7, 0x15A1)},
      {K::Meta_AvataindexActiv, "Meta_AvataindexActiv", Int(2, 0x26D3)},
      {K::Difficult_kofIncomeGold_enemy, "Difficult_kofIncomeGold_enemy", FloatLimit(0.6f, 0.5f, 1.1f, 0x3705)},
      {K::Difficult_kofDamage_myUnit_hit_enemyBase, "Difficult_kofDamage_myUnit_hit_enemyBase",
       FloatLimit(1.5f, 0.5f, 1.5f, 0x4837)},
      {K::Difficult_maxSecondWaitEnemy, "Difficult_maxSecondWaitEnemy", FloatLimit(5, 2, 5, 0x5969)},
      {K::USER_countWinPodrjt, "USER_countWinPodrjt", Int(0, 0x6A9B)},
      {K::GAME_numberArena, "GAME_numberArena", Int(-1, 0x7BCD)},
      {K::GAME_isPlayStart, "GAME_isPlayStart", Bool(false, 0x0CEF)},
      {K::GAME_isPlayEnd, "GAME_isPlayEnd", Bool(false, 0x1D11)},
      {K::GAME_isHaveReward_win, "GAME_isHaveReward_win", Bool(false, 0x2E43)},
      {K::GAME_isHaveReward_loss, "GAME_isHaveReward_loss", Bool(false, 0x3F75)},
  };
  return entries;
}

}  // namespace

// Built on first use and not changed afterwards, so the pointers that Find hands out stay valid
// while the process runs. A key listed twice in Entries would keep its first template, because
// emplace does not overwrite.
const std::map<DataMainPeremen, DataMainSablon>& DataMain::dictionary() {
  static const std::map<DataMainPeremen, DataMainSablon> table = [] {
    std::map<DataMainPeremen, DataMainSablon> t;
    for (const Entry& e : Entries()) t.emplace(e.key, e.sablon);
    return t;
  }();
  return table;
}

const DataMainSablon* DataMain::Find(DataMainPeremen key) {
  const auto& t = dictionary();
  auto it = t.find(key);
  return it == t.end() ? nullptr : &it->second;
}

// Searches the list from the start, which is why Fault calls it only once a fault is found. The
// view points at a string literal and does not expire.
std::string_view KeyName(DataMainPeremen key) {
  if (key == DataMainPeremen::not_) return "not";
  for (const Entry& e : Entries())
    if (e.key == key) return e.name;
  return {};
}

// The check code: the number and the constant are mixed through two multiply-xorshift rounds of
// 32 bits, and the upper and lower halves folded into 16 bits:
//   x = (uint32(number) * 0x9E3779B1) ^ (uint16(shifr) * 0x85EBCA77)
//   x ^= x >> 15;  x *= 0x2C1B3C6D;  x ^= x >> 12;  x *= 0x297A2D39;  x ^= x >> 15
//   code = int16(uint16(x ^ (x >> 16))), and 0x5A5A when that is 0.
// Every bit of the number and of the constant reaches the code, so an edit of a stored integer
// matches its old code only by chance (1 in 65535).
int16_t DataMain::CheckCode(int32_t number, int16_t shifr) {
  // The arithmetic is unsigned so that it wraps instead of overflowing. The constant passes
  // through uint16_t first, otherwise a negative one would be sign-extended and change the upper
  // 16 bits of the product's input.
  uint32_t x = (static_cast<uint32_t>(number) * 0x9E3779B1u) ^ (static_cast<uint32_t>(static_cast<uint16_t>(shifr)) * 0x85EBCA77u);
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  x *= 0x297A2D39u;
  x ^= x >> 15;
  auto code = static_cast<uint16_t>(x ^ (x >> 16));
  // 0 is the code of values without a check, so a computed 0 is moved to another number and a pair
  // with its code left at 0 cannot pass for a checked one.
  if (code == 0) code = 0x5A5A;
  return static_cast<int16_t>(code);
}

namespace {

// False for the other kinds. NaN needs its own test because it compares false with both limits and
// would pass through Clamp unchanged.
bool IsNaN(const BoxedValue& v) {
  const float* f = std::get_if<float>(&v);
  return f && std::isnan(*f);
}

// A limit that is none, or of another kind than N, gives a null pointer and leaves that end open.
// With limits 0 and the int32_t maximum, -3 becomes 0 and 7 stays 7.
template <class N>
N Clamp(N v, const BoxedValue& lo, const BoxedValue& hi) {
  if (const N* l = std::get_if<N>(&lo); l && v < *l) return *l;
  if (const N* h = std::get_if<N>(&hi); h && v > *h) return *h;
  return v;
}

// The builtins report overflow, and the sign of b then tells which end was crossed. For int32_t,
// 2147483647 plus 1 gives 2147483647, and -2147483648 minus 1 gives -2147483648. Subtracting a
// negative b counts as going up.
template <class N>
N SaturatingAdd(N a, N b, bool subtract) {
  N r;
  bool overflow = subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r);
  if (!overflow) return r;
  bool up = subtract ? b < 0 : b > 0;
  return up ? std::numeric_limits<N>::max() : std::numeric_limits<N>::min();
}

}  // namespace

// Only integers and texts get a code. Booleans, floats and 64-bit integers store 0 even though
// their templates carry a constant, so Fault expects exactly 0 for them. "Player10453" is coded by
// its length, 11.
int16_t DataMain::CodeFor(const DataMainSablon& sablon, const BoxedValue& value) {
  if (sablon.shifr == 0) return 0;
  if (const int32_t* i = std::get_if<int32_t>(&value)) return CheckCode(*i, sablon.shifr);
  if (const std::string* t = std::get_if<std::string>(&value)) return CheckCode(Utf16Length(*t), sablon.shifr);
  return 0;
}

namespace {

// Indexed by the number of the DataMainType, so the order here must match that enum.
const char* KindName(DataMainType type) {
  static const char* names[] = {"int", "bool", "text", "float", "long"};
  return names[static_cast<int>(type)];
}

// False when the value is not an N, which lets Fault try all three numeric kinds in turn without
// first asking which one the key has.
template <class N>
bool Outside(const BoxedValue& v, const BoxedValue& lo, const BoxedValue& hi) {
  const N* n = std::get_if<N>(&v);
  if (!n) return false;
  const N* l = std::get_if<N>(&lo);
  const N* h = std::get_if<N>(&hi);
  return (l && *n < *l) || (h && *n > *h);
}

}  // namespace

std::string DataMain::Fault(DataMainPeremen key, const DataMainStored& st) {
  // Every read of the store asks this: the key's name is looked up only for a fault.
  const DataMainSablon* t = Find(key);
  if (!t) return engine::Format("key {} is no key of the store", static_cast<int>(key));
  // The kind is settled before the code and the limits are looked at: the template's constant and
  // limits mean something only for a value of the key's own kind.
  if (st.v.index() != BoxIndex(t->type) || IsNaN(st.v))
    return engine::Format("key {} holds {} where its kind is {}", KeyName(key), Describe(st.v), KindName(t->type));
  if (st.s != CodeFor(*t, st.v))
    return engine::Format("key {}: the check code of {} does not match", KeyName(key), Describe(st.v));
  if (t->isLimit && (Outside<int32_t>(st.v, t->minValue, t->maxValue) || Outside<float>(st.v, t->minValue, t->maxValue) ||
                     Outside<int64_t>(st.v, t->minValue, t->maxValue)))
    return engine::Format("key {}: {} lies outside {} to {}", KeyName(key), Describe(st.v), Describe(t->minValue),
                          Describe(t->maxValue));
  if (std::string why = RangeFault(key, st.v); !why.empty()) return engine::Format("key {}: {}", KeyName(key), why);
  return {};
}

std::string DataMain::RangeFault(DataMainPeremen key, const BoxedValue& value) {
  switch (key) {
    case K::countGameRes_Wood_float:
    case K::countGameRes_Stone_float:
    case K::countGameRes_Food_float:
    case K::countGameRes_Gold_float:
    case K::countGameRes_Silk_float:
      // Resources are paid only when there are enough of them, so they never fall below 0.
      if (const float* f = std::get_if<float>(&value); f && !(*f >= 0 && *f <= kMaxResource))
        return engine::Format("{} lies outside 0 to {}", Describe(value), Describe(kMaxResource));
      return {};
    case K::Meta_namePL:
    case K::BUF_Enemy_name: {
      // The player's name as the name field stores it; the opponent's is a trimmed handle.
      const bool player = key == K::Meta_namePL;
      // A stored name is right when cleaning leaves it unchanged, so CleanName must give the same
      // result when run on its own output. An opponent's name gets its byte count as the limit,
      // which is never below its character count, so length alone cannot fail it.
      if (const std::string* t = std::get_if<std::string>(&value);
          t && CleanName(*t, player ? kMaxName : t->size()) != *t)
        return engine::Format("{} is no name as the game stores one ({}no control characters, no blank at either end)",
                              Describe(value), player ? engine::Format("at most {} characters, ", kMaxName) : "");
      return {};
    }
    default:
      return {};
  }
}

// Faults come in key order, since the table is a sorted map. With three faulty pairs the text is
// the fault of the lowest key followed by " (and 2 more)".
std::string DataMain::Damage(const DataMainTable& table) {
  std::string first;
  int more = 0;
  for (const auto& [key, stored] : table) {
    std::string fault = Fault(key, stored);
    if (fault.empty()) continue;
    if (first.empty()) first = std::move(fault);
    else ++more;
  }
  if (more > 0) first += engine::Format(" (and {} more)", more);
  return first;
}

// The pair is judged again on each read and the table is left as it is, so a faulty pair stays
// stored while its default is served.
BoxedValue DataMain::Read(const DataMainTable& table, DataMainPeremen key) {
  const DataMainSablon* t = Find(key);
  if (!t) return std::monostate{};
  auto it = table.find(key);
  if (it == table.end()) return t->defaultFist;
  return Fault(key, it->second).empty() ? it->second.v : t->defaultFist;
}

std::optional<DataMainStored> DataMain::Accept(DataMainPeremen key, const BoxedValue& value) {
  const DataMainSablon* t = Find(key);
  // Kinds must match exactly, with no conversion: an int32_t offered to a Long key is refused.
  if (!t || value.index() != BoxIndex(t->type) || IsNaN(value)) return std::nullopt;
  BoxedValue v = value;
  if (t->isLimit) {
    if (auto* i = std::get_if<int32_t>(&v)) *i = Clamp(*i, t->minValue, t->maxValue);
    else if (auto* f = std::get_if<float>(&v)) *f = Clamp(*f, t->minValue, t->maxValue);
    else if (auto* l = std::get_if<int64_t>(&v)) *l = Clamp(*l, t->minValue, t->maxValue);
  }
  // A text goes to the save as well-formed UTF-8 (the stream repairs it): its check code is taken
  // over what the file will hold, so a name from damaged data cannot make the save read as damaged.
  if (auto* text = std::get_if<std::string>(&v); text && !engine::IsValidUtf8(*text))
    *text = engine::RepairUtf8(*text);
  // Taken last, over the clamped and repaired value. A code of the value as passed in would not
  // match what is stored, and the next read would give the default.
  int16_t code = CodeFor(*t, v);
  return DataMainStored{std::move(v), code};
}

std::optional<BoxedValue> DataMain::Add(DataMainPeremen key, const BoxedValue& current, const BoxedValue& amount,
                                        bool subtract) {
  const DataMainSablon* t = Find(key);
  // Having both operands of the key's kind is what keeps the std::get calls below from throwing.
  // Bool and String keys pass this test and end in the default case. Limits are not applied here;
  // that happens when the sum goes through Accept.
  if (!t || amount.index() != BoxIndex(t->type) || current.index() != amount.index() || IsNaN(amount))
    return std::nullopt;
  switch (t->type) {
    case DataMainType::Int:
      return SaturatingAdd(std::get<int32_t>(current), std::get<int32_t>(amount), subtract);
    case DataMainType::Long:
      return SaturatingAdd(std::get<int64_t>(current), std::get<int64_t>(amount), subtract);
    case DataMainType::Float: {
      float a = std::get<float>(current), b = std::get<float>(amount);
      return subtract ? a - b : a + b;
    }
    default:
      return std::nullopt;
  }
}

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The byte length of the UTF-8 sequence that `lead` starts (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  // Bytes from 0xF8 up fail this test, reach the next one and count as 1, as do continuation bytes
  // from 0x80 to 0xBF.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string DataMain::CleanName(std::string_view typed, size_t maxChars) {
  // Characters as UTF-8 sequences; control characters (C0, DEL and the C1 range) are dropped.
  std::vector<std::string> chars;
  for (size_t i = 0; i < typed.size();) {
    auto lead = static_cast<unsigned char>(typed[i]);
    // A sequence cut off by the end of the text is shortened to the bytes that are left, so the
    // index cannot run past the end.
    size_t n = std::min(SequenceLength(lead), typed.size() - i);
    std::string ch(typed.substr(i, n));
    i += n;
    // Tabs and line breaks also lie below 0x20 but are spared here because they become spaces. The
    // second part catches U+0080 to U+009F, which UTF-8 writes as 0xC2 followed by 0x80 to 0x9F.
    bool control = (n == 1 && (lead < 0x20 || lead == 0x7F) && !IsBlank(lead)) ||
                   (n == 2 && lead == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0);
    if (n == 1 && IsBlank(lead) && lead != ' ') ch.assign(1, ' ');  // tabs and line breaks count as blanks
    if (!control) chars.push_back(ch);
  }
  auto blank = [](const std::string& c) { return c == " "; };
  size_t b = 0, e = chars.size();
  while (b < e && blank(chars[b])) ++b;
  while (e > b && blank(chars[e - 1])) --e;
  // The cut comes after the leading blanks are gone, so they do not use up the limit. It can leave
  // a blank at the new end, hence the second trim: "ab cd" cut to 3 characters is "ab " and ends
  // as "ab".
  if (e - b > maxChars) e = b + maxChars;
  while (e > b && blank(chars[e - 1])) --e;
  std::string out;
  for (size_t i = b; i < e; ++i) out += chars[i];
  return out;
}

int32_t DataMain::Utf16Length(std::string_view s) {
  // A lead byte starts one code point; four-byte sequences are two UTF-16 units. Stray
  // continuation bytes count nothing, a malformed lead counts as one unit.
  int32_t units = 0;
  // A one-byte letter, a two-byte letter and a four-byte emoji take 7 bytes and give 1 + 1 + 2 = 4
  // units. Saved text codes rest on this count, so counting differently would invalidate them.
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;
    units += (c >= 0xF0) ? 2 : 1;
  }
  return units;
}

}  // namespace zonehold
