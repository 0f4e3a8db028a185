// The platform stand-ins: haptics recording, the publisher SDK's init subscription and event
// lines, and the reachability answer with its forcing options.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/PlatformServices.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::TestRuntime;

namespace {

// Reads the file back one entry per line with the newline stripped, so a final newline adds no
// empty entry. A file that cannot be opened gives an empty vector, which then fails the caller's
// comparison.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(Haptics, RecordsEveryPresetAndLogsItAtDebugLevel) {
  LogCapture capture;
  DesktopHaptics h;
  h.Play(HapticPreset::Selection);
  h.Play(HapticPreset::Success);
  h.Play(HapticPreset::MediumImpact);
  h.Play(HapticPreset::SoftImpact);
  // Comparing whole vectors checks the order and the count of the presets, not just that each one
  // occurs.
  EXPECT_EQ(h.Played(), (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Success,
                                                   HapticPreset::MediumImpact, HapticPreset::SoftImpact}));
  EXPECT_TRUE(capture.Contains("haptics: soft impact"));
  EXPECT_EQ(capture.Count(LogLevel::Info), 0u) << "desktop haptics only log at debug level";
}

TEST(PublisherSdk, WritesOneJsonLinePerEvent) {
  TempFolder dir;
  // The extra 1'230'000 ticks are 0.123 s, so the start is 2023-11-14T22:13:20.123Z and the
  // expected lines also cover the milliseconds.
  ManualUtcClock clock(UtcClock::kUnixEpochTicks + 1'700'000'000LL * UtcClock::kTicksPerSecond + 1'230'000);
  LocalPublisherSdk sdk(dir.File("events.jsonl"), &clock);
  std::vector<std::string> told;
  // The text says yes only if both consents arrive true; Init(true, false) below therefore gives
  // "early no", which shows the second flag is passed on as given.
  sdk.SubscribeInitFinished([&](bool ad, bool track) { told.push_back(std::string("early ") + (ad && track ? "yes" : "no")); });
  EXPECT_TRUE(told.empty());
  sdk.Init(true, false);
  EXPECT_EQ(told, (std::vector<std::string>{"early no"}));
  sdk.SubscribeInitFinished([&](bool, bool) { told.push_back("late"); });
  EXPECT_EQ(told.back(), "late") << "a subscriber after init is told at once";
  // Neither subscriber is told again, and the file comparison below has a single init_finished
  // line, still with the first call's consents.
  sdk.Init();  // once only
  EXPECT_EQ(told.size(), 2u);

  sdk.GameStarted(3);
  // 61 seconds carry over the minute: 22:13:20.123 becomes 22:14:21.123 in the last line.
  clock.AdvanceSeconds(61);
  sdk.GameFinished(true, 10, 3);
  EXPECT_TRUE(sdk.LastWriteOk());
  EXPECT_EQ(Lines(dir.File("events.jsonl")),
            (std::vector<std::string>{
                R"({"event":"init_finished","adConsent":true,"trackingConsent":false,"time":"2023-11-14T22:13:20.123Z"})",
                R"({"event":"game_started","level":3,"time":"2023-11-14T22:13:20.123Z"})",
                R"({"event":"game_finished","completed":true,"score":10,"level":3,"time":"2023-11-14T22:14:21.123Z"})"}));
}

TEST(PublisherSdk, AnUnwritableFileIsReportedAndTheGameGoesOn) {
  TempFolder dir;
  LogCapture capture;
  // The folders in this path are never created, so the file cannot be opened for writing. Init and
  // GameStarted each have a line to write, yet one warning is expected for both.
  LocalPublisherSdk sdk(dir.File("missing/folder/events.jsonl"));
  bool told = false;
  sdk.SubscribeInitFinished([&](bool, bool) { told = true; });
  sdk.Init();
  sdk.GameStarted(1);
  EXPECT_TRUE(told);
  EXPECT_FALSE(sdk.LastWriteOk());
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "reported once, not per line";
}

TEST(Reachability, ForcedAnswersOverrideTheInterfaces) {
  Reachability r;
  bool up = false;
  // The probe reads the local variable by reference, so changing it changes the next answer
  // without setting the probe again; an answer remembered from an earlier call would fail here.
  r.SetProbe([&] { return up; });
  EXPECT_FALSE(r.IsReachable());
  up = true;
  EXPECT_TRUE(r.IsReachable());
  r.SetForced(false);  // --offline
  EXPECT_FALSE(r.IsReachable());
  r.SetForced(true);   // --online
  // With the probe now saying no, the yes below can come only from the forced answer.
  up = false;
  EXPECT_TRUE(r.IsReachable());
  r.SetForced(std::nullopt);
  EXPECT_FALSE(r.IsReachable());
  r.SetProbe({});
  (void)r.IsReachable();  // the real interfaces: any answer, but no failure
}

TEST(PlatformServices, BindsTheStandInsAndTakesTheOnlineOption) {
  TestRuntime rt;
  TempFolder dir;
  // The offline option forces the reachability answer, so the check below holds whatever network
  // the machine has.
  PlatformServices platform(rt.runtime, {.online = false, .sdkFile = dir.File("e.jsonl")});
  Container& c = rt.runtime.projectContainer();
  // Addresses are compared because the container must hand out the very objects the services own,
  // not equal copies.
  EXPECT_EQ(&c.Resolve<Haptics>(), &platform.haptics());
  EXPECT_EQ(&c.Resolve<PublisherSdk>(), &platform.sdk());
  EXPECT_FALSE(c.Resolve<Reachability>().IsReachable());
  c.Resolve<PublisherSdk>().GameStarted(7);
  // The SDK is still alive here, so the line must have reached the file by the time GameStarted
  // returns. Without Init there is no init_finished line, hence one.
  EXPECT_EQ(Lines(dir.File("e.jsonl")).size(), 1u);
}

TEST(PublisherSdk, DefaultsToAFileInTheDataFolder) {
  TestRuntime rt;
  TempFolder dir;
  // Set before the services are built, so the default path is expected inside the temporary
  // folder.
  rt.runtime.SetDataFolder(dir.path);
  PlatformServices platform(rt.runtime);
  EXPECT_EQ(platform.sdk().File(), dir.File(LocalPublisherSdk::kFileName));
}

}  // namespace
