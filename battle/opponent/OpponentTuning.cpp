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

// A number read with its rule: below `least` (or `most`, when given) it is reported and the
// default kept.
template <class T>
void Number(const engine::DataReader& r, const char* key, T& out, T least, T most = T(-1)) {
  T v = out;
  if (!r.GetOptional(key, v)) return;  // a missing number keeps its default
  if (v < least || (most >= least && v > most)) {
    r.Report(key, "is " + N(v) + ", not in " + N(least) + (most >= least ? " to " + N(most) : " or more"));
    return;
  }
  out = v;
}

// A range `lo`..`hi` read as two numbers of at least `least`, its upper end not below its lower.
template <class T>
void Range(const engine::DataReader& r, const char* loKey, T& lo, const char* hiKey, T& hi, T least) {
  T a = lo, b = hi;
  Number(r, loKey, a, least);
  Number(r, hiKey, b, least);
  if (b < a) {
    r.Report(hiKey, "is " + N(b) + ", below " + loKey + " " + N(a));
    return;
  }
  lo = a;
  hi = b;
}

}  // namespace

void from_data(const engine::DataReader& r, OpponentTuning& t) {
  Number(r, "pathLength", t.pathLength, 1);
  Range(r, "planStartMin", t.planStartMin, "planStartMax", t.planStartMax, 0.0f);
  Range(r, "planStepMin", t.planStepMin, "planStepMax", t.planStepMax, 0.0f);
  Number(r, "frontierAlert", t.frontierAlert, 0.0f);
  Number(r, "towerChance", t.towerChance, 0, 100);
  Number(r, "barracksBack", t.barracksBack, 0.0f);
  Range(r, "answerPauseMin", t.answerPauseMin, "answerPauseMax", t.answerPauseMax, 0.0f);
  Number(r, "spotTowerReach", t.spotTowerReach, 0.0f);
  Number(r, "spotTowerStep", t.spotTowerStep, 0.0f);
  Number(r, "houseHoldBack", t.houseHoldBack, 0.0f);
  Number(r, "skladHoldBack", t.skladHoldBack, 0.0f);
  Number(r, "skladRingFrom", t.skladRingFrom, 0.0f);
  Number(r, "skladRingStep", t.skladRingStep, 0.01f);
  Number(r, "skladRingTo", t.skladRingTo, 0.0f);
  Number(r, "skladTries", t.skladTries, 1);
  Number(r, "planPoll", t.planPoll, 0.01);
  Number(r, "plansAtOnce", t.plansAtOnce, 0);
  Number(r, "towerEvery", t.towerEvery, 0.01);
  Number(r, "towerStone", t.towerStone, 0);
  Number(r, "towerReach", t.towerReach, 0.0f);
  Range(r, "towerAheadMin", t.towerAheadMin, "towerAheadMax", t.towerAheadMax, 0.0f);
  Range(r, "buildPauseMin", t.buildPauseMin, "buildPauseMax", t.buildPauseMax, 0.0f);
  Number(r, "pacePoll", t.pacePoll, 0.01);
  Number(r, "placeFrom", t.placeFrom, 0.0f);
  Number(r, "placeStep", t.placeStep, 0.01f);
  Number(r, "placeTo", t.placeTo, 0.0f);
  Range(r, "arenaStartMin", t.arenaStartMin, "arenaStartMax", t.arenaStartMax, 0.0f);
  Range(r, "arenaPaceMin", t.arenaPaceMin, "arenaPaceMax", t.arenaPaceMax, 0.01f);
  Number(r, "arenaHurryMax", t.arenaHurryMax, t.arenaPaceMin);
  Number(r, "cellsAhead", t.cellsAhead, 0);
  Number(r, "keepCellsChance", t.keepCellsChance, 0, 100);
  Number(r, "openOneFreeChance", t.openOneFreeChance, 0, 100);
  Number(r, "openTwoFreeChance", t.openTwoFreeChance, 0, 100);
  Number(r, "epicHeroChance", t.epicHeroChance, 0, 100);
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
