// Files are opened without blocking and must be regular: a named pipe, a folder or a device where
// a save or the settings file belongs is unreadable and logged, never waited on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Runs `f`; should it block opening the pipe at `fifo`, both ends are opened after a while to let
// it go, and the run counts as blocked (a build that waits fails here instead of hanging).
bool BlockedOn(const std::string& fifo, const std::function<void()>& f) {
  std::atomic<bool> done{false}, released{false};
  std::thread rescue([&] {
    for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done) return;
    released = true;
    int r = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (w >= 0) ::close(w);
    if (r >= 0) ::close(r);
  });
  f();
  done = true;
  rescue.join();
  return released;
}

}  // namespace

TEST(NonRegularFiles, ANamedPipeIsUnreadableAndNeverWaitedOn) {
  testing_support::TempFolder dir;
  const std::string fifo = dir.File("settings.json");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

  std::string why;
  EXPECT_FALSE(BlockedOn(fifo, [&] { EXPECT_FALSE(Files::ReadAll(fifo, 1024, &why)); }));
  EXPECT_EQ(why, "it is not a regular file");
  EXPECT_FALSE(BlockedOn(fifo, [&] { EXPECT_FALSE(Files::WriteDurable(fifo, std::string("x"))); }));

  LogCapture log;
  bool blocked = BlockedOn(fifo, [&] {
    SettingsStore s(fifo);
    EXPECT_TRUE(s.WasSetAside());
    s.SetInt("a", 1);
  });
  EXPECT_FALSE(blocked) << "the settings store waited for a writer";
  EXPECT_TRUE(log.Contains("not a regular file", LogLevel::Warning));
  struct stat st;
  ASSERT_EQ(::stat((fifo + ".bad").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is kept aside";
  EXPECT_EQ(SettingsStore(fifo).GetInt("a"), 1) << "a fresh settings file took its place";
}

TEST(NonRegularFiles, FoldersAndDevicesAreNoFiles) {
  testing_support::TempFolder dir;
  std::string why;
  EXPECT_FALSE(Files::ReadAll(dir.path, 1024, &why));
  EXPECT_EQ(why, "it is not a regular file");
  EXPECT_FALSE(Files::ReadAll("/dev/zero", 1024, &why));
  EXPECT_EQ(why, "it is not a regular file");
  EXPECT_FALSE(Files::ReadAll(dir.File("none"), 1024, &why));
  EXPECT_EQ(why, "it is missing");
  auto stamp = FileSystem::Real().Stat(dir.path);
  ASSERT_TRUE(stamp);
  EXPECT_FALSE(stamp->regular);
}

TEST(NonRegularFiles, AFileThatReportsNoSizeIsReadToItsEndWithinTheBound) {
  // The process file system reports a size of 0 for files that have content.
  std::string why;
  auto status = Files::ReadAll("/proc/self/status", 1u << 20, &why);
  ASSERT_TRUE(status) << why;
  EXPECT_NE(std::string(status->begin(), status->end()).find("Name:"), std::string::npos);
  EXPECT_FALSE(Files::ReadAll("/proc/self/status", 16, &why));
  EXPECT_EQ(why, "it is larger than 16 bytes");
}
