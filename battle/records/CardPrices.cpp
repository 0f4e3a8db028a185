// Upgrade prices of a card, and the ranges of its stored levels. Sums run in single precision, as the game always priced them, and are
// truncated toward zero; a sum that no 32-bit integer holds (the infinite one included) gives the
// smallest 32-bit integer. Stopping there also bounds the loops for absurd stored levels.
#include <cmath>
#include <limits>

#include "battle/records/CardSaver.h"
#include "framework/saves/RecordFile.h"

namespace zonehold {

namespace {

constexpr float kIntRange = 2147483648.0f;  // 2^31

int Truncate(float sum) {
  if (!(sum < kIntRange && sum > -kIntRange)) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

int CardSave::GetPrice_lvlCard() const {
  if (lvlCard < 1) return 50;
  if (lvlCard <= 3) return lvlCard == 1 ? 5 : lvlCard == 2 ? 25 : 50;
  float a = 50, b = 25;
  for (int i = 3; i < lvlCard && a < kIntRange; ++i) {
    b = b * 1.1f;
    a = a + b;
  }
  return Truncate(a);
}

int CardSave::GetPrice_dop_lvl(int dop_lvl) {
  float sum = 0;
  for (int i = 1; i <= dop_lvl && sum < kIntRange; ++i) sum += static_cast<float>(i) * 0.15f + 1;
  return Truncate(sum);
}

namespace {

// Each stored level's range, as the upgrades can leave it.
struct LevelRange {
  const char* name;
  int32_t CardSave::*field;
  long long lo, hi;
};
constexpr LevelRange kRanges[] = {
    {"lvlCard", &CardSave::lvlCard, 1, CardSave::kMaxLvlCard},
    {"upgradePoints", &CardSave::upgradePoints, 0, std::numeric_limits<int32_t>::max()},
    {"dop_lvl_Gold", &CardSave::dop_lvl_Gold, 1, CardSave::kMaxDopLvl},
    {"dop_lvl_Hp", &CardSave::dop_lvl_Hp, 1, CardSave::kMaxDopLvl},
    {"dop_lvl_Attack", &CardSave::dop_lvl_Attack, 0, CardSave::kMaxDopLvl},
};

}  // namespace

std::string CardSave::Fault() const {
  for (const LevelRange& r : kRanges)
    if (std::string why = OutOfRange({r.name, this->*r.field, r.lo, r.hi}); !why.empty()) return why;
  return {};
}

void CardSave::Clamp() {
  for (const LevelRange& r : kRanges) ClampField(this->*r.field, r.lo, r.hi);
}

}  // namespace zonehold
