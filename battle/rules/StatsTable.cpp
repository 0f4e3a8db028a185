/*
 * Names stat kinds for messages and fills stat rows from data. A row's reader takes the kind and
 * health itself and passes each attack record it finds, general or per target, to the attack
 * reader; a record that is absent keeps the struct's defaults.
 */
#include "battle/rules/StatsTable.h"

#include "framework/saves/TableFile.h"

namespace zonehold {

std::string Describe(TypeStats typeStats) {
  const char* name = nullptr;
  // Without a default case the compiler can warn about a kind added to the enum but not here; an
  // unlisted number leaves name null.
  switch (typeStats) {
    case TypeStats::not_: name = "not"; break;
    case TypeStats::Unit_Sword: name = "Unit_Sword"; break;
    case TypeStats::Unit_Worker: name = "Unit_Worker"; break;
    case TypeStats::House_base: name = "House_base"; break;
    case TypeStats::House_sklad: name = "House_sklad"; break;
    case TypeStats::House_barrack: name = "House_barrack"; break;
    case TypeStats::House_beacon: name = "House_beacon"; break;
    case TypeStats::House_tower: name = "House_tower"; break;
    case TypeStats::Hero_sword: name = "Hero_sword"; break;
    case TypeStats::Hero_archer: name = "Hero_archer"; break;
    case TypeStats::HeroHorse_sword: name = "HeroHorse_sword"; break;
    case TypeStats::HeroHorse_archer: name = "HeroHorse_archer"; break;
  }
  int n = static_cast<int>(typeStats);
  if (!name) return "kind " + std::to_string(n);
  return std::string(name) + " (" + std::to_string(n) + ")";
}

void from_data(const engine::DataReader& r, StatsTable::StatsAttack& a) {
  // Each blow draws its pause (in seconds) and its damage from these spans.
  r.GetSpan("SpeedAttack", a.SpeedAttack, {0, 3600}, false);
  r.GetSpan("Damage", a.Damage, {0, kMaxAmount}, false);
  r.GetOptional("isDieAfterHit", a.isDieAfterHit);
}

void from_data(const engine::DataReader& r, StatsTable& t) {
  r.GetKind("typeStats", t.typeStats, kEveryTypeStats);
  r.GetOptional("isUnit", t.isUnit);
  // The range starts at 1, so zero health is outside it.
  r.Get("HP", t.HP, {1, kMaxAmount});
  if (r.Has("statsAttack_Unit")) from_data(r.Child("statsAttack_Unit"), t.statsAttack_Unit);
  if (r.Has("statsAttack_Build")) from_data(r.Child("statsAttack_Build"), t.statsAttack_Build);
  if (r.Has("ListExceptionStatsAttack")) {
    engine::DataReader list = r.Child("ListExceptionStatsAttack");
    // Sized once so that entry i fills slot i: the data's order is kept, and it decides which
    // override wins.
    t.ListExceptionStatsAttack.resize(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
      engine::DataReader e = list.At(i);
      e.GetKind("typeStatsException", t.ListExceptionStatsAttack[i].typeStatsException, kEveryTypeStats);
      // An override without its own record keeps a zero pause and zero damage against that kind.
      if (e.Has("statsAttack")) from_data(e.Child("statsAttack"), t.ListExceptionStatsAttack[i].statsAttack);
    }
  }
  r.WarnUnknownKeys();
}

}  // namespace zonehold
