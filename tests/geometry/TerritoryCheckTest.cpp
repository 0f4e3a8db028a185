// The check the territory's histories are judged by (CheckStep): land misplaced by more than a
// sliver is a fault even when both sides' areas agree with the reference, and the slivers the
// tolerance leaves are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

Step Zone(uint64_t owner, bool isMy, float x, float y, float radius) {
  Step s;
  s.owner = owner;
  s.isMy = isMy;
  s.center = {x, y};
  s.radius = radius;
  return s;
}

struct CheckCase {
  const char* name;
  std::vector<Step> ours, reference;
  const char* fault;  // a part of what the check says, or "" when it passes
};

TEST(TerritoryCheck, MisplacedLandIsAFaultAndTheToleranceSliversAreNot) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const CheckCase cases[] = {
      {"the same zones", {Zone(1, true, 0, 0, 3), Zone(2, false, 5, 0, 3)},
       {Zone(1, true, 0, 0, 3), Zone(2, false, 5, 0, 3)}, ""},
      // Two crescents 0.0004 wide at most.
      {"a zone a hair off", {Zone(1, true, 0, 0, 3)}, {Zone(1, true, 0.0004f, 0, 3)}, ""},
      // One ring 0.0004 wide: a disc less its hole, not a disc.
      {"a zone a hair larger", {Zone(1, true, 0, 0, 3)}, {Zone(1, true, 0, 0, 3.0004f)}, ""},
      // The same area in the wrong place: crescents 0.03 wide.
      {"a zone moved", {Zone(1, true, 0, 0, 3)}, {Zone(1, true, 0.03f, 0, 3)},
       "my side holds land the reference does not"},
      {"land short of the reference", {Zone(1, true, 0, 0, 3)}, {Zone(1, true, 0, 0, 3), Zone(2, true, 3.1f, 0, 0.12f)},
       "my side lacks land the reference gives it"},
      // 0.043 square units held by no zone: under the area bound, but 0.24 across.
      {"a piece in no zone", {Zone(1, true, 0, 0, 3), Zone(2, false, 8, 0, 0.12f)}, {Zone(1, true, 0, 0, 3)},
       "enemy side holds land the reference does not"},
  };
  for (const CheckCase& c : cases) {
    zonehold::M2Territory ours;
    ClipperTerritory ref;
    for (const Step& s : c.ours) Replay(ours, s);
    for (const Step& s : c.reference) ref.Apply(s);
    const std::string fault = CheckStep(ours, ref);
    if (*c.fault == '\0') EXPECT_EQ(fault, "") << c.name;
    else EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
  }
}

}  // namespace
