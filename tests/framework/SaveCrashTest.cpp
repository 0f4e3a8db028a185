// A process that saves the main data store in a loop is killed at random moments; every load
// afterwards gives a value some save completed or had begun, never an older one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      SaveForever(folder.settings, fds[1]);
    }
    close(fds[1]);
    Report first{};
    ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "the child did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

    int32_t begun = first.value, done = first.value;
    Report r;
    while (read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
      if (r.what == 'B') begun = r.value;
      if (r.what == 'D') {
        done = r.value;
        anyCompleted = true;
      }
    }
    close(fds[0]);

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
