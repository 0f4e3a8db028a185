#include "battle/opponent/OpponentTuning.h"

#include <string>

#include "battle/rules/BattleDataCheck.h"
#include "engine/core/Runtime.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

namespace {

template <class T>
std::string N(T v) {
  std::string s = std::to_string(v);
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

using engine::DataRange;

// Ceilings well above any tuning worth playing: a pause of ten minutes, a reach of a hundred world
// units (the map's whole width), a hundred tries a ring. With a step of at least 0.1 a walk out to
// its reach takes at most a thousand steps.
constexpr DataRange kPause{0, 600}, kPoll{0.01, 60}, kReach{0, 100}, kStep{0.1, 100}, kChance{0, 100};

// A range `lo`..`hi` (a pause drawn from, a ring walked out from `lo` to `hi`) read as two numbers
// within `each`, its upper end not below its lower; otherwise reported, and both keep their defaults.
void Range(const engine::DataReader& r, const char* loKey, float& lo, const char* hiKey, float& hi, DataRange each) {
  float a = lo, b = hi;
  r.GetOptional(loKey, a, each);
  r.GetOptional(hiKey, b, each);
  if (!r.Ordered({{loKey, a}, {hiKey, b}})) return;
  lo = a;
  hi = b;
}

}  // namespace

// A number missing keeps its default; one outside its range is reported and keeps it too.
void from_data(const engine::DataReader& r, OpponentTuning& t) {
  r.GetOptional("pathLength", t.pathLength, {1, 1000});
  Range(r, "planStartMin", t.planStartMin, "planStartMax", t.planStartMax, kPause);
  Range(r, "planStepMin", t.planStepMin, "planStepMax", t.planStepMax, kPause);
  r.GetOptional("frontierAlert", t.frontierAlert, kReach);
  r.GetOptional("towerChance", t.towerChance, kChance);
  r.GetOptional("barracksBack", t.barracksBack, kReach);
  Range(r, "answerPauseMin", t.answerPauseMin, "answerPauseMax", t.answerPauseMax, kPause);
  r.GetOptional("spotTowerReach", t.spotTowerReach, kReach);
  r.GetOptional("spotTowerStep", t.spotTowerStep, kReach);
  r.GetOptional("houseHoldBack", t.houseHoldBack, {0, 1000});  // squared distances
  r.GetOptional("skladHoldBack", t.skladHoldBack, {0, 1000});
  Range(r, "skladRingFrom", t.skladRingFrom, "skladRingTo", t.skladRingTo, kReach);
  r.GetOptional("skladRingStep", t.skladRingStep, kStep);
  r.GetOptional("skladTries", t.skladTries, {1, 100});
  r.GetOptional("planPoll", t.planPoll, kPoll);
  r.GetOptional("plansAtOnce", t.plansAtOnce, {0, 10});
  r.GetOptional("towerEvery", t.towerEvery, kPoll);
  r.GetOptional("towerStone", t.towerStone, {0, kMaxAmount});
  r.GetOptional("towerReach", t.towerReach, kReach);
  Range(r, "towerAheadMin", t.towerAheadMin, "towerAheadMax", t.towerAheadMax, kReach);
  Range(r, "buildPauseMin", t.buildPauseMin, "buildPauseMax", t.buildPauseMax, kPause);
  r.GetOptional("pacePoll", t.pacePoll, kPoll);
  Range(r, "placeFrom", t.placeFrom, "placeTo", t.placeTo, kReach);
  r.GetOptional("placeStep", t.placeStep, kStep);
  Range(r, "arenaStartMin", t.arenaStartMin, "arenaStartMax", t.arenaStartMax, kPause);
  Range(r, "arenaPaceMin", t.arenaPaceMin, "arenaPaceMax", t.arenaPaceMax, {0.01, kPause.max});
  r.GetOptional("arenaHurryMax", t.arenaHurryMax, {t.arenaPaceMin, kPause.max});
  r.GetOptional("cellsAhead", t.cellsAhead, {0, 64});
  r.GetOptional("keepCellsChance", t.keepCellsChance, kChance);
  r.GetOptional("openOneFreeChance", t.openOneFreeChance, kChance);
  r.GetOptional("openTwoFreeChance", t.openTwoFreeChance, kChance);
  r.GetOptional("epicHeroChance", t.epicHeroChance, kChance);
}

OpponentTuning OpponentTuning::Load(engine::EditorData& data) {
  OpponentTuning t;
  if (auto json = data.Find(kFile)) from_data(data.Reader(*json, kFile), t);
  return t;
}

void OpponentTuning::Check(const OpponentTuning& t, const std::vector<CardTable>& cards, engine::DataReport& report) {
  for (const CardTable& card : cards)
    if (card.typeCard == TypeCard::Tower && card.priceStone > t.towerStone)
      report.Problem("tables/cards.json: the tower costs " + N(card.priceStone) + " stone; the opponent builds one at " +
                     N(t.towerStone) + " (" + kFile + " key \"towerStone\")");
}

void OpponentTuning::Register(engine::Runtime& runtime) {
  runtime.editorData().RegisterCheck("opponent", [](engine::EditorData& data) {
    Check(Load(data), CardSaver::LoadTables(data), data.Report());
  });
}

}  // namespace zonehold
