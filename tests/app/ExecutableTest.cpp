// The real executable, run as CI or a bulk run would: what it prints and what it returns.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Executable.h"
#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "framework/flow/SceneNumbers.h"

using app_test::Executable;
using app_test::RunResult;

namespace {

// Frames that take a battle map's match, played by the sensible player, through its first two build
// phases and the arena fight between them into the third.
constexpr int kTwoBuildPhases = 12000;

}  // namespace

TEST_F(Executable, AScriptedClickShowsInTheHashAndASeededRunRepeats) {
  std::string click = Script("click.jsonl", "{\"frame\":3,\"click\":\"Canvas/Button\"}\n{\"frame\":10,\"quit\":0}\n");
  std::string none = Script("none.jsonl", "{\"frame\":10,\"quit\":0}\n");
  RunResult a = Run("--headless --scene 100 --seed 11 --input " + click);
  RunResult b = Run("--headless --scene 100 --seed 11 --input " + click);
  RunResult c = Run("--headless --scene 100 --seed 11 --input " + none);
  for (const RunResult* r : {&a, &b, &c}) {
    EXPECT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(r->Line("seed"), "11");
    EXPECT_TRUE(std::regex_match(r->Line("hash"), std::regex("[0-9a-f]{16}"))) << r->out;
  }
  EXPECT_EQ(a.Line("hash"), b.Line("hash")) << "the same seed and input give one hash";
  EXPECT_NE(a.Line("hash"), c.Line("hash")) << "the click changes the world";
}

TEST_F(Executable, AnUnseededRunPrintsItsSeedAndThatSeedRepeatsIt) {
  std::string click = Script("click.jsonl", "{\"frame\":2,\"click\":\"Canvas/Button\"}\n{\"frame\":5,\"quit\":0}\n");
  RunResult a = Run("--headless --scene 100 --input " + click);
  RunResult b = Run("--headless --scene 100 --input " + click);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  ASSERT_TRUE(std::regex_match(a.Line("seed"), std::regex("[0-9]+"))) << a.out;
  EXPECT_NE(a.Line("seed"), b.Line("seed")) << "unseeded runs draw their seeds";
  RunResult again = Run("--headless --scene 100 --input " + click + " --seed " + a.Line("seed"));
  EXPECT_EQ(again.Line("seed"), a.Line("seed"));
  EXPECT_EQ(again.Line("hash"), a.Line("hash"));
}

TEST_F(Executable, ExitCodes) {
  std::ofstream(tmp.File("a-file")) << "x";
  std::string bad = Script("bad.jsonl", "{\"frame\":0,\"quit\":0}\n{\"frame\":1,\"touch\":{\"id\":0}}\n");
  std::string missing = Script("missing.jsonl", "{\"frame\":1,\"click\":\"Canvas/Nothing\"}\n");
  std::string quit = Script("quit.jsonl", "{\"frame\":4,\"quit\":7}\n");
  std::string hidden =
      Script("hidden.jsonl", "{\"frame\":5,\"click\":\"Winds/Wind212/Panel/Body/Choose\"}\n{\"frame\":10,\"quit\":0}\n");
  std::string shown = Script("shown.jsonl",
                              "{\"frame\":30,\"click\":\"Main/Canvas/M_Bottom/TabRanks\"}\n"
                              "{\"frame\":40,\"click\":\"Main/Canvas/M_Bottom/TabBattle\"}\n"
                              "{\"frame\":200,\"click\":\"Winds/Wind1201/Panel/Body/group_play/but_Info\"}\n"
                              "{\"frame\":230,\"quit\":0}\n");
  // The arena info window lies over the battle button, as it would under a finger.
  std::string info = Script("info.jsonl",
                            "{\"frame\":200,\"click\":\"Winds/Wind1201/Panel/Body/group_play/but_Info\"}\n"
                            "{\"frame\":230,\"click\":\"Winds/Wind1201/Panel/Body/group_play/but_PVP\"}\n"
                            "{\"frame\":260,\"quit\":0}\n");
  // The Base tab is locked at every menu start: its button takes no tap.
  std::string locked = Script("locked.jsonl", "{\"frame\":30,\"click\":\"Main/Canvas/M_Bottom/TabBase\"}\n{\"frame\":40,\"quit\":0}\n");
  // Offline, the battle button opens the no-internet window over everything.
  std::string covered = Script("covered.jsonl",
                                "{\"frame\":30,\"click\":\"Winds/Wind1201/Panel/Body/group_play/but_PVP\"}\n"
                                "{\"frame\":40,\"click\":\"Main/Canvas/M_Bottom/TabRanks\"}\n"
                                "{\"frame\":60,\"quit\":0}\n");
  struct Case {
    std::string args;
    int exitCode;
    std::string err;  // a part of stderr
    std::string env = "";
    std::string out = "";  // a part of stdout
  };
  const Case cases[] = {
      {"--headless --frames 3", 0, ""},
      // A run of frames that ran them is done, also when a first start's tutorial match is under way.
      {"--headless --frames 200 --data-dir " + tmp.File("first"), 0, "", "", "match: none "},
      {"--headless --frames 900 --data-dir " + tmp.File("first-again"), 0, "", "", "match: none "},
      // A run that asks for a result fails without one.
      {"--headless --player idle --scene 3 --frames 60", 3, "", "", "match: none "},
      {"--headless --player idle --to-menu --frames 60", 3, "", "", "menu: not settled"},
      // A button of a window that is not open cannot be pressed.
      {"--headless --scene 1 --input " + hidden, 1,
       "hidden.jsonl: line 1: Winds/Wind212/Panel/Body/Choose cannot be pressed: "},
      {"--headless --scene 1 --input " + shown, 0, ""},
      {"--headless --scene 1 --offline --input " + covered, 1,
       "covered.jsonl: line 2: Main/Canvas/M_Bottom/TabRanks cannot be pressed: Winds/Wind1208/Panel/Body lies over "
       "its centre"},
      {"--headless --scene 1 --input " + info, 1,
       "info.jsonl: line 2: Winds/Wind1201/Panel/Body/group_play/but_PVP cannot be pressed: Winds/Wind1205/Panel/Body "
       "lies over its centre"},
      {"--headless --scene 1 --input " + locked, 1,
       "locked.jsonl: line 1: Main/Canvas/M_Bottom/TabBase cannot be pressed: it is not interactable"},
      {"--headless --input " + quit, 7, ""},
      {"--headless --input " + bad, 1, "bad.jsonl: line 2: "},
      {"--headless --scene 100 --input " + missing, 1, "missing.jsonl: line 1: no active object at Canvas/Nothing"},
      {"--headless --input " + tmp.File("no-such.jsonl"), 1, "no-such.jsonl: cannot be read"},
      {"--headless --frames 3 --scene 42", 2, "no scene with build index 42"},
      {"--headless --frames 3 --data-dir " + tmp.File("a-file/data"), 2, "cannot use --data-dir"},
      {"--frames x", 2, "--frames needs a whole number"},
      {"--headless --frames 3 --online --offline", 2, "--online and --offline contradict each other"},
      {"--headless --frames 3 --seed 1 --seed 2", 2, "--seed is given twice"},
      {"--frames 3", 2, "no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args, c.env);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST_F(Executable, TheArenaShopsButtonsThatActOnPressTakeScriptedClicks) {
  // On this seed the arena is open at frame 3900; the hero button buys a hero with the food the
  // bases earned while building.
  std::string buy = Script("buy.jsonl",
                           "{\"frame\":3900,\"click\":\"StoreArena/ShopState/Shop/ArenaShop/Simple\"}\n"
                           "{\"frame\":3960,\"quit\":0}\n");
  std::string none = Script("none.jsonl", "{\"frame\":3960,\"quit\":0}\n");
  RunResult a = Run("--headless --scene 3 --seed 1 --input " + buy);
  RunResult b = Run("--headless --scene 3 --seed 1 --input " + none + " --data-dir " + tmp.File("none"));
  for (const RunResult* r : {&a, &b}) {
    EXPECT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(r->err.find("[error]"), std::string::npos) << r->err;
  }
  EXPECT_NE(a.Line("hash"), b.Line("hash")) << "the press bought a hero";
}

TEST_F(Executable, InputFilesAndScreenshotsThatCannotBeUsedNameWhyAndExit1) {
  std::string fifo = tmp.File("fifo.jsonl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(tmp.File("folder.jsonl"));
  std::ofstream(tmp.File("big.jsonl")) << std::string(5u << 20, '\n');
  std::string deep = Script("deep.jsonl", std::string(100u << 10, '['));
  std::string nul = Script("nul.jsonl", std::string("{\"frame\":0,\"text\":\"a\"}\n{\"frame\":1,\"te") + '\0' + "xt\":\"b\"}\n");
  std::string twice = Script("twice.jsonl", "{\"frame\":0,\"frame\":5,\"quit\":0}\n");
  std::string far = Script("far.jsonl", "{\"frame\":0,\"click\":\"Canvas/" + std::string(60000, 'x') + "\"}\n");
  struct Case {
    std::string args;
    std::string err;  // a part of stderr
  };
  const Case cases[] = {
      {"--headless --input " + fifo, "fifo.jsonl: cannot be read: it is not a regular file"},
      {"--headless --input " + tmp.File("folder.jsonl"), "folder.jsonl: cannot be read: it is not a regular file"},
      {"--headless --input /dev/zero", "/dev/zero: cannot be read: it is not a regular file"},
      // A file of the process file system reports a size of 0: it is read to its end all the same.
      {"--headless --frames 3 --input /proc/version", "/proc/version: line 1: not valid JSON"},
      {"--headless --input " + tmp.File("big.jsonl"), "big.jsonl: cannot be read: it is larger than"},
      {"--headless --input " + deep, "deep.jsonl: line 1: longer than"},
      {"--headless --input " + nul, "nul.jsonl: line 2: holds a NUL byte"},
      {"--headless --input " + twice, "twice.jsonl: line 1: key \"frame\" given twice"},
      {"--headless --scene 100 --input " + far, "far.jsonl: line 1: no active object at Canvas/xxx"},
      {"--screenshot /dev/full --scene 100", "cannot write /dev/full: it is not a regular file"},
      {"--screenshot " + tmp.File("no-folder/shot.png") + " --scene 100", "shot.png: it cannot be written"},
  };
  for (const Case& c : cases) {
    // A run that blocked or read without end would be stopped here, and fail.
    RunResult r = Run(c.args, "timeout 60");
    EXPECT_EQ(r.exitCode, 1) << c.args.substr(0, 200) << "\n" << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args.substr(0, 200) << "\n" << r.err.substr(0, 2000);
    EXPECT_LT(r.err.size(), 4000u) << c.args.substr(0, 200) << ": stderr echoes only the start of a long path";
    EXPECT_EQ(r.out.find("screenshot:"), std::string::npos) << c.args.substr(0, 200) << "\n" << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.File("no-folder"))) << "a failed screenshot leaves nothing behind";
}

TEST_F(Executable, AnUnusableDefaultDataFolderWarnsOnceAndTheGameRuns) {
  std::ofstream(tmp.File("a-file")) << "x";
  // The default folder lies under a regular file, so it cannot be made.
  // In a scene that keeps no data: the warning is all.
  RunResult r = Run("--headless --frames 5 --scene 100", "env XDG_DATA_HOME=" + tmp.File("a-file"), true);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.Line("hash"), "");
  size_t first = r.err.find("progress will not be kept");
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("progress will not be kept", first + 1), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;

  // Through the boot scene, whose stores cannot save there: a first start still goes on into the
  // tutorial match, and the folder's warning still comes once.
  std::string quit = Script("boot-quit.jsonl", "{\"frame\":400,\"quit\":0}\n");
  RunResult boot = Run("--headless --input " + quit, "env XDG_DATA_HOME=" + tmp.File("a-file"), true);
  EXPECT_EQ(boot.exitCode, 0) << boot.err;
  EXPECT_NE(boot.err.find("Map2"), std::string::npos) << "the boot step goes on: " << boot.err;
  first = boot.err.find("progress will not be kept");
  ASSERT_NE(first, std::string::npos) << boot.err;
  EXPECT_EQ(boot.err.find("progress will not be kept", first + 1), std::string::npos) << boot.err;
}

// A full disk at the start: the data folder's write check fails (with --data-dir the start exits
// 2, with the default folder the game warns and runs on) and leaves no file of its own behind,
// though the full disk let the check's file be made before refusing its bytes. Files cannot grow at all here (the
// signal a write past the limit would send is ignored, so the write fails as on a full disk);
// what the game prints goes to a pipe, which the limit does not touch.
TEST_F(Executable, AStartOnAFullDiskLeavesNothingInTheDataFolder) {
  auto onFullDisk = [](const std::string& args, const std::string& env) {
    return Shell("trap '' XFSZ; ulimit -f 0; exec env " + env + " " ZH_BINARY_DIR "/zonehold " + args + " 2>&1");
  };
  const std::string given = tmp.File("given"), home = tmp.File("home");
  RunResult a = onFullDisk("--headless --frames 3 --data-dir " + given, "");
  EXPECT_EQ(a.exitCode, 2) << a.out;
  EXPECT_NE(a.out.find("cannot use --data-dir " + given + ": a file cannot be written in it"), std::string::npos) << a.out;
  RunResult b = onFullDisk("--headless --frames 5 --scene 100", "XDG_DATA_HOME=" + home);
  EXPECT_EQ(b.exitCode, 0) << b.out;
  EXPECT_NE(b.out.find("progress will not be kept"), std::string::npos) << b.out;
  for (const std::string& folder : {given, home + "/zonehold"}) {
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_FALSE(std::filesystem::exists(folder + "/.write-check")) << folder << " keeps the check's file";
  }
  EXPECT_TRUE(std::filesystem::is_empty(given)) << "the start that exits writes nothing";
}

// A save that fails during play warns that progress will not be kept, once, and the match is
// played: into its first build phase, and to its end.
TEST_F(Executable, ASaveThatFailsDuringPlayWarnsAndTheMatchPlaysOn) {
  auto warnedOnce = [](const RunResult& r) {
    size_t first = r.err.find("progress will not be kept");
    return first != std::string::npos && r.err.find("progress will not be kept", first + 1) == std::string::npos;
  };
  // A data folder in the kernel's process file system, where nothing can be made: a first start
  // boots into the tutorial match, which starts its build.
  std::string quit = Script("boot-quit.jsonl", "{\"frame\":400,\"quit\":0}\n");
  RunResult boot = Run("--headless --seed 3 --input " + quit, "env XDG_DATA_HOME=/proc/self/fdinfo", true);
  EXPECT_EQ(boot.exitCode, 0) << boot.err;
  EXPECT_NE(boot.out.find("match: none seed=3 phases=1 "), std::string::npos) << boot.out << boot.err;
  EXPECT_EQ(boot.err.find("Exception"), std::string::npos) << boot.err;
  EXPECT_EQ(boot.err.find("[error]"), std::string::npos) << "the settings are a save like the others\n" << boot.err;
  EXPECT_TRUE(warnedOnce(boot)) << boot.err;

  // A disk that fails after the start check: the folder is usable, but from the match's start on
  // the main data's new copy can neither be written nor kept aside.
  const std::string dir = tmp.File("failing");
  ASSERT_EQ(Run("--headless --player idle --scene 3 --frames 30 --data-dir " + dir).exitCode, 3);
  std::filesystem::remove(dir + "/DataMain_new.bin");
  std::filesystem::create_directories(dir + "/DataMain_new.bin");
  std::filesystem::create_directories(dir + "/DataMain_new.bad/full");
  RunResult match = Run("--headless --player idle --scene 3 --seed 4 --data-dir " + dir);
  EXPECT_EQ(match.exitCode, 0) << match.err;
  EXPECT_TRUE(std::regex_search(match.out, std::regex("match: (win|loss) seed=4 phases=[1-9]"))) << match.out << match.err;
  EXPECT_EQ(match.err.find("[error]"), std::string::npos) << match.err;
  EXPECT_TRUE(warnedOnce(match)) << match.err;
  // Every later save tries again (and says so in a line of its own).
  EXPECT_NE(match.err.find("DataMain_new.bin; the game goes on"), std::string::npos) << match.err;
}

TEST_F(Executable, AFirstStartBootsIntoTheTutorialMatchAndRepeatsItsSeed) {
  std::string script = Script("boot.jsonl", "{\"frame\":400,\"quit\":0}\n");
  RunResult a = Run("--headless --seed 5 --online --input " + script);
  EXPECT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.err.find("[error]"), std::string::npos) << a.err;
  EXPECT_NE(a.err.find("Map2"), std::string::npos) << a.err;
  RunResult b = Run("--headless --seed 5 --online --input " + script + " --data-dir " + tmp.File("again"));
  EXPECT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.Line("hash"), b.Line("hash")) << "a seeded run repeats";
}

// Starts that end before their first frame write the stores' starting states without the data
// version (the boot scene writes it when it starts). Later starts have nothing of them to keep: no
// copy is moved aside, nothing is warned, and the data check's own folder says nothing either.
TEST_F(Executable, StartsBeforeTheirFirstFrameLeaveNothingToMoveAside) {
  for (const char* args : {"--headless --frames 0 --scene 1", "--headless --frames 0 --scene 1", "--headless --frames 0",
                           "--headless --frames 30 --scene 1"}) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << args << ": " << r.err;
    EXPECT_EQ(r.err.find("[warning]"), std::string::npos) << args << ": " << r.err;
  }
  for (const auto& e : std::filesystem::directory_iterator(tmp.File("data")))
    EXPECT_EQ(e.path().filename().string().find(".v"), std::string::npos) << e.path() << " was moved aside";
  RunResult check = Run("--check-data");
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_EQ(check.err.find("[warning]"), std::string::npos) << check.err;
}

TEST_F(Executable, TheCuttingKitsSceneCutsDownToEmptyPiecesCleanlyAndRepeatsItsSeed) {
  // n cuts the block in two at its middle, m above what is left of it, then n twice more: three of
  // the pieces are empty, an outcome of the cuts and no error.
  std::string keys;
  int frame = 30;
  for (const char* key : {"n", "m", "n", "n"}) {
    keys += "{\"frame\":" + std::to_string(frame) + ",\"key\":\"" + key + "\",\"down\":true}\n";
    keys += "{\"frame\":" + std::to_string(frame + 2) + ",\"key\":\"" + key + "\",\"down\":false}\n";
    frame += 30;
  }
  std::string script = Script("cuts.jsonl", keys + "{\"frame\":300,\"quit\":0}\n");
  RunResult a = Run("--headless --scene 9 --seed 1 --input " + script);
  RunResult b = Run("--headless --scene 9 --seed 1 --input " + script);
  for (const RunResult* r : {&a, &b}) {
    EXPECT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(r->err.find("[error]"), std::string::npos) << r->err;
  }
  EXPECT_EQ(a.Line("hash"), b.Line("hash"));
}

TEST_F(Executable, ThePooledKitsSceneRunsCleanAndRepeatsItsSeed) {
  RunResult a = Run("--headless --scene 10 --frames 600 --seed 1");
  RunResult b = Run("--headless --scene 10 --frames 600 --seed 1");
  for (const RunResult* r : {&a, &b}) {
    EXPECT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(r->err.find("[error]"), std::string::npos) << r->err;
    EXPECT_EQ(r->err.find("[warning]"), std::string::npos) << r->err;
  }
  EXPECT_EQ(a.Line("hash"), b.Line("hash"));
}

TEST_F(Executable, TheHeroKitsSceneRunsCleanAndRepeatsItsSeed) {
  RunResult a = Run("--headless --scene 11 --frames 600 --seed 1");
  RunResult b = Run("--headless --scene 11 --frames 600 --seed 1");
  for (const RunResult* r : {&a, &b}) {
    EXPECT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(r->err.find("[error]"), std::string::npos) << r->err;
    EXPECT_EQ(r->err.find("[warning]"), std::string::npos) << r->err;
  }
  EXPECT_EQ(a.Line("hash"), b.Line("hash"));
}

TEST_F(Executable, EverySceneThatSceneOpensPlaysAFewHundredFramesWithoutAnErrorOrAWarning) {
  // What --scene opens, as the README lists it: the game's registered scenes, neither more nor less.
  const std::map<int, std::string> listed = {
      {0, "Boot"},        {1, "Meta"},           {2, "Map2"},     {3, "Map3"},         {4, "Map4"},
      {5, "Map5"},        {6, "Map6"},           {7, "Map7"},     {8, "Map8"},         {9, "Kits"},
      {10, "PooledKits"}, {11, "HeroKits"},      {100, "TestScene"}, {101, "ArenaFixture"},
      {102, "TerritoryFixture"}};
  std::map<int, std::string> registered;
  {
    zonehold::Options options;
    options.headless = true;
    options.dataDir = tmp.File("registry");
    std::string error;
    auto host = zonehold::EngineHost::Create(options, zonehold::EngineHost::Mode::Headless, 1, std::nullopt, &error,
                                             std::string(ZH_SOURCE_DIR) + "/data");
    ASSERT_TRUE(host) << error;
    zonehold::RegisterGame(host->runtime());
    for (const engine::SceneEntry& e : host->runtime().Scenes()) registered[e.buildIndex] = e.name;
  }
  EXPECT_EQ(registered, listed);
  for (const auto& [scene, name] : registered) ExpectCleanRun(scene, 1, 300);
}

// What shows only later in a run: the territory fixture's middle towers shoot each other down
// within a few thousand frames at most seeds.
TEST_F(Executable, TheTerritoryFixturePlaysTenThousandFramesCleanlyAtTwentySeeds) {
  for (int seed = 1; seed <= 20; ++seed) ExpectCleanRun(102, seed, 10000);
}

// Each battle map played by the sensible player through its first two build phases: soldiers and
// houses die on both sides (on the ladder's maps; the tutorial's opponent does not attack).
TEST_F(Executable, EveryBattleMapPlaysCleanlyThroughItsFirstDeathsAndTwoBuildPhases) {
  for (int scene = zonehold::kFirstBattleScene; scene <= zonehold::kLastBattleScene; ++scene) {
    // Exit 3: the match has no result yet.
    RunResult r = ExpectCleanRun(scene, scene, kTwoBuildPhases, " --player sensible", 3);
    std::smatch phases;
    ASSERT_TRUE(std::regex_search(r.out, phases, std::regex("match: \\w+ seed=\\d+ phases=(\\d+)"))) << r.out;
    EXPECT_GE(std::stoi(phases[1].str()), 3) << "scene " << scene << ": " << r.out;
  }
}
