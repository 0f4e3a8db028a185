// The game's own battle data, and the rules --check-data holds it to.
#include "battle/rules/BattleDataCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "battle/rules/ConfigMM.h"
#include "engine/core/Log.h"

using namespace zonehold;

namespace {

struct BattleData : ::testing::Test {
  engine::EditorData data{std::string(ZH_SOURCE_DIR) + "/data"};
};

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The two bytes
// C3 A9 of "é" thus count as 1. An empty string gives 0.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// The data is read twice, by the checker and by ConfigMM as a component would load it, so both
// readers must agree with the shipped files.
TEST_F(BattleData, LoadsCleanWithARowOfEveryKind) {
  BattleDataCheck::Data d = BattleDataCheck::Load(data);
  engine::DataReport report;
  BattleDataCheck::Check(d, report);
  EXPECT_TRUE(report.Ok()) << (report.Ok() ? "" : report.Problems().front());
  // This report collects faults met while reading the files; the one above holds the broken rules
  // that Check finds.
  EXPECT_TRUE(data.Report().Ok()) << (data.Report().Ok() ? "" : data.Report().Problems().front());

  ConfigMM config;
  config.LoadEditorData(data);
  engine::Container container;
  // Opened before InstallBindings so that errors logged by that call are counted.
  engine::LogCapture log;
  config.InstallBindings(container);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  for (TypeStats kind : kEveryTypeStats) EXPECT_TRUE(config.HasStatsTable(kind)) << Describe(kind);
  for (TypeStats kind : {TypeStats::Unit_Sword, TypeStats::Unit_Worker, TypeStats::Hero_sword, TypeStats::Hero_archer,
                         TypeStats::HeroHorse_sword, TypeStats::HeroHorse_archer})
    EXPECT_TRUE(config.GetStatsTable(kind).isUnit) << Describe(kind);
  EXPECT_FALSE(config.GetStatsTable(TypeStats::House_tower).isUnit);

  std::vector<std::string> handles = ConfigMM::SplitNickS(config.NickS);
  EXPECT_EQ(handles.size(), 674u);
  // 674 handles less the 13 repeats leaves 661 distinct ones, so repeats are accepted but their
  // number is fixed.
  EXPECT_EQ(std::set<std::string>(handles.begin(), handles.end()).size(), 661u) << "13 handles occur twice";
  // The limits are in characters, so a handle in a non-Latin script is not judged longer for its
  // extra bytes.
  for (const std::string& h : handles) EXPECT_TRUE(CodePoints(h) >= 5 && CodePoints(h) <= 42) << h;
  EXPECT_GE(config.spriteAvatarS.size(), 12u);
}

TEST_F(BattleData, TheChecksNameEachBrokenRule) {
  const BattleDataCheck::Data good = BattleDataCheck::Load(data);
  using D = BattleDataCheck::Data;
  // Returns a reference into the copy under test, so a case can edit the card in place. A missing
  // card throws, or the case would break nothing and fail with a misleading message.
  auto card = [](D& d, TypeCard kind) -> CardTable& {
    for (CardTable& c : d.cards)
      if (c.typeCard == kind) return c;
    throw std::logic_error("no card");
  };
  // Each case breaks one rule and names part of the problem it expects. Cutting through the first
  // comma leaves 673 handles, while putting a comma back in front keeps 674 with the first one
  // empty.
  struct Case {
    const char* problem;
    std::function<void(D&)> breakIt;
  } cases[] = {
      {"two rows of kind Unit_Sword", [](D& d) { d.stats.push_back(d.stats[1]); }},
      {"no row of kind House_tower", [](D& d) { std::erase_if(d.stats, [](auto& t) { return t.typeStats == TypeStats::House_tower; }); }},
      {"no row of kind not", [](D& d) { d.stats.erase(d.stats.begin()); }},
      {"SpeedAttack must be above 0", [](D& d) { d.stats[0].statsAttack_Unit.SpeedAttack = {0, 0}; }},
      {"two warehouses and a beacon", [&](D& d) { card(d, TypeCard::Sklad).priceStone = 43; }},
      {"673 handles", [](D& d) { d.nickS = d.nickS.substr(d.nickS.find(',') + 1); }},
      {"handle 1 is empty", [](D& d) { d.nickS = "," + d.nickS.substr(d.nickS.find(',') + 1); }},
      {"falls", [](D& d) { d.arenas[5].viewArena_whenOpenArena = 1; }},
      {"arena 1 must start open", [](D& d) { d.arenas[0].arenaSaveBegin.isOpen = false; }},
      {"11 avatar faces", [](D& d) { d.avatars.resize(11); }},
      {"2 rows of pool kind 202", [](D& d) { d.arrows.push_back(d.arrows[1]); }},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh copy, so no breakage carries over to the next.
    D d = good;
    c.breakIt(d);
    engine::DataReport report;
    BattleDataCheck::Check(d, report);
    bool found = false;
    // Any problem may match, since one change can break further rules and their order is not under
    // test.
    for (const std::string& p : report.Problems()) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << "expected a problem naming \"" << c.problem << "\"; got " << report.Problems().size();
  }
}
