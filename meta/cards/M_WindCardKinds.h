#pragma once
// The six kinds of card windows and the stats each shows, at the card's level and rank 0.
#include "meta/cards/M_WindCard.h"

namespace zonehold {

/// The barracks' hit points.
class M_WindCard_barrack : public M_WindCard {
 protected:
  void UpdateStats(const CardSave& s) override { ShowHp(TypeStats::House_barrack, s.lvlCard); }
};

/// The warehouse's hit points.
class M_WindCard_eco : public M_WindCard {
 protected:
  void UpdateStats(const CardSave& s) override { ShowHp(TypeStats::House_sklad, s.lvlCard); }
};

/// The beacon's hit points, at the Beacon card's level whatever card the window shows.
class M_WindCard_taran : public M_WindCard {
 protected:
  void UpdateStats(const CardSave& s) override;
};

/// The tower's damage (mean and range), hit points and the damage at each rank.
class M_WindCard_tower : public M_WindCard {
 public:
  /// "{0} <size=-3>({1:F0} - {2:F0})".
  static std::string DamageText(float lower, float upper);

 protected:
  void UpdateStats(const CardSave& s) override;
};

/// No stats of their own.
class M_WindCard_base : public M_WindCard {};
class M_WindCard_Heal : public M_WindCard {};

}  // namespace zonehold
