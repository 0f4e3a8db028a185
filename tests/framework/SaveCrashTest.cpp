// A process that saves the main data store (or the settings store, alone or with the main data) in a
// loop is killed at random moments; every load afterwards gives a value some save completed or had
// begun, never an older one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "framework/saves/DataMainManager.h"
#include "support/SaveFolder.h"

using namespace zonehold;

namespace {

// What the saving child reports through its pipe.
struct Report {
  char what;  // 'S': loaded at start, 'B': save begun, 'D': save done
  int32_t value;
};

int32_t LoadLevel(engine::SettingsStore& settings) {
  engine::Container c;
  c.Bind(settings);
  DataMainManager m;
  m.InstallBindings(c);
  return m.Get<int32_t>(DataMainPeremen::nLevel);
}

[[noreturn]] void SaveForever(engine::SettingsStore& settings, int out) {
  try {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Container c;
    c.Bind(settings);
    DataMainManager m;
    m.InstallBindings(c);
    int32_t v = m.Get<int32_t>(DataMainPeremen::nLevel);
    Report r{'S', v};
    (void)!write(out, &r, sizeof r);
    for (;;) {
      ++v;
      r = {'B', v};
      (void)!write(out, &r, sizeof r);
      m.SetDataMain(DataMainPeremen::nLevel, v, true);
      r = {'D', v};
      (void)!write(out, &r, sizeof r);
    }
  } catch (...) {
    _exit(3);
  }
}

// Forks a child that runs `child` with the write end of a pipe (it reports there and never
// returns), kills it `delay` after its first report, and gives back its reports in order (none
// when it did not start); `killed` tells whether the kill ended it.
std::vector<Report> RunAndKill(const std::function<void(int)>& child, std::chrono::microseconds delay, bool& killed) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(5);
  }
  close(fds[1]);
  std::vector<Report> reports(1);
  if (pid < 0 || read(fds[0], &reports[0], sizeof(Report)) != static_cast<ssize_t>(sizeof(Report))) {
    close(fds[0]);
    return {};
  }
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  Report r;
  while (read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) reports.push_back(r);
  close(fds[0]);
  return reports;
}

}  // namespace

TEST(SaveCrash, KilledWhileSavingKeepsTheLastCompletedOrBegunSave) {
  testing_support::SaveFolder folder;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMicros(0, 30000);

  constexpr int32_t kStart = 1;  // nLevel's default
  int32_t loaded = LoadLevel(folder.settings);
  ASSERT_EQ(loaded, kStart);
  bool anyCompleted = false;
  int kills = 0;
  for (int round = 0; round < 15; ++round) {
    bool killed = false;
    std::vector<Report> reports = RunAndKill([&](int out) { SaveForever(folder.settings, out); },
                                             std::chrono::microseconds(delayMicros(rng)), killed);
    ASSERT_FALSE(reports.empty()) << "the child did not start";
    kills += killed;
    const Report first = reports[0];
    int32_t begun = first.value, done = first.value;
    for (const Report& r : reports) {
      if (r.what == 'B') begun = r.value;
      if (r.what == 'D') {
        done = r.value;
        anyCompleted = true;
      }
    }

    EXPECT_EQ(first.what, 'S');
    EXPECT_EQ(first.value, loaded) << "the child read what the last load gave";
    int32_t now = LoadLevel(folder.settings);
    EXPECT_TRUE(now == done || now == begun) << "round " << round << ": loaded " << now << ", last completed " << done
                                             << ", last begun " << begun;
    EXPECT_GE(now, loaded) << "a load never goes back behind an earlier one";
    if (anyCompleted) {
      EXPECT_NE(now, kStart) << "a completed save is never lost";
    }
    loaded = now;
  }
  EXPECT_EQ(kills, 15);
  EXPECT_TRUE(anyCompleted);
}

namespace {

// What one store gives back after a kill, and what the child's saves had reached.
struct Progress {
  int32_t begun = 0, settingsDone = 0, mainDone = 0;
};

int32_t LoadProbe(const std::string& file) { return engine::SettingsStore(file).GetInt("probe", 0); }

// A child saves `save(v)` for v = 1, 2, ... (each one through both stores when `withMain`) and is
// killed at a random moment, `rounds` times; after each kill the settings (and main data) load a
// value some save had begun or completed, never an older one than a completed save.
void KillWhileSavingSettings(bool withMain, int rounds) {
  testing_support::SaveFolder folder;
  const std::string file = folder.settings.File();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int32_t probe = 0, level = LoadLevel(folder.settings);
  for (int round = 0; round < rounds; ++round) {
    auto child = [&](int out) {
      try {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::SettingsStore settings(file);
        engine::Container c;
        c.Bind(settings);
        DataMainManager m;
        m.InstallBindings(c);
        int32_t v = settings.GetInt("probe", 0);
        Report r{'S', v};
        (void)!write(out, &r, sizeof r);
        for (;;) {
          ++v;
          r = {'B', v};
          (void)!write(out, &r, sizeof r);
          settings.SetInt("probe", v);
          if (!settings.LastWriteOk()) _exit(4);
          r = {'T', v};
          (void)!write(out, &r, sizeof r);
          if (withMain) m.SetDataMain(DataMainPeremen::nLevel, v, true);
          r = {'D', v};
          (void)!write(out, &r, sizeof r);
        }
      } catch (...) {
        _exit(3);
      }
    };
    bool killed = false;
    std::vector<Report> reports = RunAndKill(child, std::chrono::microseconds(delayMicros(rng)), killed);
    ASSERT_FALSE(reports.empty()) << "the child did not start";
    EXPECT_TRUE(killed) << "the child ended by itself";
    const Report first = reports[0];
    Progress p{first.value, first.value, level};
    for (const Report& r : reports) {
      if (r.what == 'B') p.begun = r.value;
      if (r.what == 'T') p.settingsDone = r.value;
      if (r.what == 'D') p.mainDone = r.value;
    }
    EXPECT_EQ(first.value, probe) << "the child read what the last load gave";
    engine::SettingsStore settings(file);
    EXPECT_TRUE(IsDataVersionCurrent(settings)) << "round " << round << ": the settings were lost";
    int32_t now = LoadProbe(file);
    EXPECT_TRUE(now >= p.settingsDone && now <= p.begun) << "round " << round << ": settings hold " << now
                                                         << ", last completed " << p.settingsDone << ", last begun "
                                                         << p.begun;
    probe = now;
    if (withMain) {
      int32_t l = LoadLevel(settings);
      EXPECT_TRUE(l == level || (l >= p.mainDone && l <= p.begun))
          << "round " << round << ": main data " << l << ", last completed " << p.mainDone << ", last begun "
          << p.begun;
      EXPECT_GE(l, p.mainDone) << "a completed save is never lost";
      EXPECT_GE(l, level) << "a load never goes back behind an earlier one";
      level = l;
    }
  }
}

}  // namespace

TEST(SaveCrash, KilledWhileSavingSettingsKeepsTheLastCompletedOrBegunWrite) { KillWhileSavingSettings(false, 15); }

TEST(SaveCrash, KilledWhileSavingSettingsAndMainDataTogetherKeepsBoth) { KillWhileSavingSettings(true, 15); }
