// The main data store's rules: templates, kinds, limits, sums and check codes.
#include "framework/saves/DataMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace zonehold;
using K = DataMainPeremen;

// The second half reads from an empty table, so each Read there has nothing stored to return and
// falls back to the default in the key's template.
TEST(DataMainTemplates, ThirtySixKeysEachWithAKindADefaultAndACheckConstant) {
  const auto& t = DataMain::dictionary();
  EXPECT_EQ(t.size(), 36u);
  EXPECT_EQ(DataMain::Find(K::not_), nullptr);
  // A set drops duplicates, so it ends up as large as the dictionary only if no two templates
  // share a constant.
  std::set<int16_t> constants;
  for (const auto& [key, sablon] : t) {
    EXPECT_NE(sablon.shifr, 0) << KeyName(key);
    // A default of another kind would be a value that Accept refuses for the same key.
    EXPECT_EQ(sablon.defaultFist.index(), BoxIndex(sablon.type)) << KeyName(key);
    EXPECT_FALSE(KeyName(key).empty());
    constants.insert(sablon.shifr);
  }
  EXPECT_EQ(constants.size(), t.size()) << "each key has its own constant";

  // The literals spell out their types because two boxes are equal only if they hold the same kind
  // as well as the same number: int64_t{5} does not equal int32_t{5}.
  EXPECT_EQ(DataMain::Read({}, K::countCoinLong), BoxedValue(int64_t{5}));
  EXPECT_EQ(DataMain::Read({}, K::Meta_namePL), BoxedValue(std::string("Player10453")));
  EXPECT_EQ(DataMain::Read({}, K::Difficult_kofIncomeGold_enemy), BoxedValue(0.6f));
  EXPECT_EQ(DataMain::Read({}, K::GAME_numberArena), BoxedValue(int32_t{-1}));
  EXPECT_EQ(DataMain::Read({}, K::isTutorialNeed), BoxedValue(true));
  // `not_` has no template and so no default; reading it gives a default-constructed box instead
  // of failing.
  EXPECT_EQ(DataMain::Read({}, K::not_), BoxedValue());
}

// Nothing is converted, not even when the number would fit: 10 is refused for countCoinLong as
// int32_t and taken as int64_t. NaN is refused although its kind is right, and `not_` takes
// nothing because it has no template.
TEST(DataMainRules, OnlyAValueOfExactlyTheKeysKindIsAccepted) {
  struct Case {
    K key;
    BoxedValue value;
    bool accepted;
  };
  const Case cases[] = {
      {K::countCoinLong, int32_t{10}, false},
      {K::countCoinLong, int64_t{10}, true},
      {K::Meta_Gem, int64_t{3}, false},
      {K::Meta_Gem, 3.0f, false},
      {K::Meta_Gem, int32_t{3}, true},
      {K::countGameRes_Wood_float, int32_t{3}, false},
      {K::countGameRes_Wood_float, std::nanf(""), false},
      {K::countGameRes_Wood_float, 3.5f, true},
      {K::isTutorialNeed, int32_t{0}, false},
      {K::isTutorialNeed, false, true},
      {K::Meta_namePL, std::monostate{}, false},
      {K::Meta_namePL, std::string("Ann"), true},
      {K::not_, int32_t{1}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataMain::Accept(c.key, c.value).has_value(), c.accepted) << KeyName(c.key) << " " << Describe(c.value);
}

// A value of the right kind outside its key's range is moved to the nearest limit, not refused:
// 7.5 becomes 5 and 1 becomes 2 for the same key. Meta_Gem has no lower limit at zero, so -3 is
// kept.
TEST(DataMainRules, LimitedKeysAreClamped) {
  struct Case {
    K key;
    BoxedValue value;
    BoxedValue stored;
  };
  const Case cases[] = {
      {K::Meta_CupCurent, int32_t{-3}, int32_t{0}},
      {K::Meta_CupCurent, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
      {K::Difficult_maxSecondWaitEnemy, 7.5f, 5.0f},
      {K::Difficult_maxSecondWaitEnemy, 1.0f, 2.0f},
      {K::Difficult_kofIncomeGold_enemy, 2.0f, 1.1f},
      {K::Difficult_kofIncomeGold_enemy, 0.7f, 0.7f},
      {K::Meta_Gem, int32_t{-3}, int32_t{-3}},
  };
  // The result is dereferenced unchecked, so a row must hold a value that Accept takes; refusals
  // belong in the test above.
  for (const Case& c : cases) EXPECT_EQ(DataMain::Accept(c.key, c.value)->v, c.stored) << KeyName(c.key);
}

TEST(DataMainRules, IntegerSumsSaturateInsteadOfWrapping) {
  constexpr int32_t imax = std::numeric_limits<int32_t>::max(), imin = std::numeric_limits<int32_t>::min();
  constexpr int64_t lmax = std::numeric_limits<int64_t>::max(), lmin = std::numeric_limits<int64_t>::min();
  struct Case {
    K key;
    BoxedValue current, amount;
    bool subtract;
    // Empty where Add refuses: an amount of another kind, a NaN, a flag, a text or a key without a
    // template.
    std::optional<BoxedValue> sum;
  };
  // The rows subtracting imin are the ones where negating the amount first would overflow. 0 -
  // imin is 2147483648, one above imax, and saturates; -1 - imin is exactly 2147483647 and fits.
  const Case cases[] = {
      {K::Meta_Gem, int32_t{5}, int32_t{3}, false, BoxedValue(int32_t{8})},
      {K::Meta_CupOnlyPlus, int32_t{imax - 1}, int32_t{10}, false, BoxedValue(imax)},
      {K::Meta_Gem, int32_t{imin + 1}, int32_t{10}, true, BoxedValue(imin)},
      {K::Meta_Gem, int32_t{0}, int32_t{imin}, true, BoxedValue(imax)},
      {K::Meta_Gem, int32_t{-1}, int32_t{imin}, true, BoxedValue(imax)},
      {K::countCoinLong, int64_t{lmax}, int64_t{1}, false, BoxedValue(lmax)},
      {K::countCoinLong, int64_t{lmin}, int64_t{1}, true, BoxedValue(lmin)},
      {K::countGameRes_Wood_float, 100.0f, 30.0f, true, BoxedValue(70.0f)},
      {K::countGameRes_Wood_float, 100.0f, std::nanf(""), false, std::nullopt},
      {K::countCoinLong, int64_t{5}, int32_t{10}, false, std::nullopt},
      {K::isTutorialNeed, true, true, false, std::nullopt},
      {K::Meta_namePL, std::string("a"), std::string("b"), false, std::nullopt},
      {K::not_, int32_t{1}, int32_t{1}, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataMain::Add(c.key, c.current, c.amount, c.subtract), c.sum)
        << KeyName(c.key) << " " << Describe(c.current) << (c.subtract ? " - " : " + ") << Describe(c.amount);
}

TEST(DataMainRules, ReadChecksKindAndCode) {
  DataMainTable table;
  // Accept fills in the value and its code together, so these entries are consistent until one
  // half is changed by hand.
  table[K::Meta_Gem] = *DataMain::Accept(K::Meta_Gem, int32_t{40});
  table[K::Meta_namePL] = *DataMain::Accept(K::Meta_namePL, std::string("Ann"));
  table[K::countCoinLong] = *DataMain::Accept(K::countCoinLong, int64_t{99});
  EXPECT_EQ(DataMain::Read(table, K::Meta_Gem), BoxedValue(int32_t{40}));
  EXPECT_EQ(DataMain::Read(table, K::Meta_namePL), BoxedValue(std::string("Ann")));
  EXPECT_EQ(table[K::countCoinLong].s, 0) << "only integers and texts carry a code";
  EXPECT_NE(table[K::Meta_Gem].s, 0);

  // Each edit changes one half of an entry so that value and code disagree. Read then answers with
  // the key's default, so 4000 gems read as 5.
  DataMainTable edited = table;
  edited[K::Meta_Gem].v = int32_t{4000};  // edited without its code
  edited[K::Meta_namePL].v = std::string("Annabel");
  edited[K::countCoinLong].s = 7;  // a code where none belongs
  EXPECT_EQ(DataMain::Read(edited, K::Meta_Gem), BoxedValue(int32_t{5}));
  EXPECT_EQ(DataMain::Read(edited, K::Meta_namePL), BoxedValue(std::string("Player10453")));
  EXPECT_EQ(DataMain::Read(edited, K::countCoinLong), BoxedValue(int64_t{5}));

  DataMainTable wrongKind;
  // 2 is the length of the text "40", so the code suits the text and the entry has to be refused
  // for its kind.
  wrongKind[K::Meta_Gem] = {std::string("40"), DataMain::CheckCode(2, DataMain::Find(K::Meta_Gem)->shifr)};
  // Here the kind is right and so is the zero code of a float; the NaN alone sends Read to the
  // default.
  wrongKind[K::countGameRes_Gold_float] = {std::nanf(""), 0};
  EXPECT_EQ(DataMain::Read(wrongKind, K::Meta_Gem), BoxedValue(int32_t{5}));
  EXPECT_EQ(DataMain::Read(wrongKind, K::countGameRes_Gold_float), BoxedValue(0.0f));
}

TEST(DataMainCheckCode, NeverZeroAndSensitiveToTheValueAndTheConstant) {
  int zeros = 0, sameAsNeighbour = 0;
  // The range runs across zero, so negative inputs are covered too.
  for (int32_t n = -20000; n < 20000; ++n) {
    int16_t c = DataMain::CheckCode(n, 0x1F3B);
    zeros += c == 0;
    sameAsNeighbour += c == DataMain::CheckCode(n + 1, 0x1F3B);
  }
  EXPECT_EQ(zeros, 0);
  // Codes have 16 bits, so a few chance matches are allowed: with an even spread, 40000
  // neighbouring pairs at 1 in 65536 give about 0.6.
  EXPECT_LT(sameAsNeighbour, 10) << "adjacent values rarely share a code";
  EXPECT_NE(DataMain::CheckCode(100, 0x1F3B), DataMain::CheckCode(100, 0x2A61));
  // Stored files carry these codes: a changed function would read every saved value as damaged.
  EXPECT_EQ(DataMain::CheckCode(100, 0x1F3B), -24568);
  EXPECT_EQ(DataMain::CheckCode(0, 0x1F3B), -26900);
  EXPECT_EQ(DataMain::CheckCode(-1, 0x2A61), 2335);
}

TEST(DataMainCheckCode, TextsCountUtf16Units) {
  EXPECT_EQ(DataMain::Utf16Length(""), 0);
  EXPECT_EQ(DataMain::Utf16Length("Player10453"), 11);
  // Five Cyrillic letters take ten bytes in UTF-8, so a byte count would fail here.
  EXPECT_EQ(DataMain::Utf16Length("Игрок"), 5);
  // The four bytes encode one character above U+FFFF, which takes two UTF-16 units; with the
  // letter before it that makes 3.
  EXPECT_EQ(DataMain::Utf16Length("a\xF0\x9F\x8F\xB0"), 3) << "a castle emoji is a surrogate pair";
}
