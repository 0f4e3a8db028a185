#pragma once
// A change that writes several files, run under one kind of cut at every file operation it makes
// (tests/support/MemoryFiles.h), with the rule of a failing disk checked on each run: no error
// line (the log watch fails the test on one that no claim takes) and exactly one warning that
// progress will not be kept when the cut fails operations (Fail, Full), none when it stops the
// program (Stop, PowerLoss). What the disk holds then is the caller's to look at, as the next
// start finds it.
//
//   testing_support::CutSweep sweep{start, [](MemoryFiles& disk) { ...the change... },
//                                   [](MemoryFiles& disk, int64_t at) { ...the next start... }};
//   EveryCutOf(sweep, MemoryFiles::Cut::Full);
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/LoggedErrors.h"
#include "support/MemoryFiles.h"

namespace testing_support {

/// The warning a failing disk gives, once a run.
inline constexpr const char* kProgressNotKept = "progress will not be kept";

/// The warnings a start gives for a copy it finds damaged (a store's, the settings', a note's):
/// the stores tell them as such (engine::LogKind::StoreDamage).
inline bool IsDamageWarning(const engine::LogLine& l) {
  return l.level >= engine::LogLevel::Warning && l.kind == engine::LogKind::StoreDamage;
}

/// The warnings that progress will not be kept among the lines `log` took.
inline int ProgressWarnings(const engine::LogCapture& log) {
  int warned = 0;
  for (const engine::LogLine& l : log.Lines())
    warned += l.level == engine::LogLevel::Warning && l.text.find(kProgressNotKept) != std::string::npos;
  return warned;
}

/// True for the cuts that fail operations (the program goes on), false for those that stop it.
inline bool FailsOperations(MemoryFiles::Cut cut) { return cut == MemoryFiles::Cut::Fail || cut == MemoryFiles::Cut::Full; }

struct CutSweep {
  /// The disk before the change.
  const MemoryFiles& start;
  /// Makes the change on `disk`, as a run of the game does; where the cut stops the program
  /// (MemoryFiles::Stopped), the run ends.
  std::function<void(MemoryFiles& disk)> change;
  /// Looks at what the run left on `disk` (which works again: it is the next start's), cut at
  /// operation `at` (0: the uncut run).
  std::function<void(MemoryFiles& disk, int64_t at)> check;
  /// Runs on each copy before the cut is armed: what leads up to the change (a start, a menu
  /// opened, an earlier change: WithFailingStore), whose operations are not cut.
  std::function<void(MemoryFiles& disk)> prepare = {};
  /// Error lines that a stopped program may log where the test goes on running its world (a
  /// task that the stop ended).
  std::string stopLogs = "unknown exception";
};

/// How the cut is named in test names and traces.
inline const char* CutName(MemoryFiles::Cut cut) {
  switch (cut) {
    case MemoryFiles::Cut::Fail: return "Fail";
    case MemoryFiles::Cut::Stop: return "Stop";
    case MemoryFiles::Cut::PowerLoss: return "PowerLoss";
    case MemoryFiles::Cut::Full: return "Full";
    default: return "None";
  }
}

/// How one store's saves fail during a change made before the one a sweep cuts (MemoryFiles::FailStore).
enum class StoreFault {
  Once,        // its first file operation in that change fails
  Throughout,  // every one in that change fails; the disk works again for the next
  Session,     // every one fails for the rest of the run, the change cut included
};

inline const char* StoreFaultName(StoreFault f) {
  switch (f) {
    case StoreFault::Once: return "Once";
    case StoreFault::Throughout: return "Throughout";
    default: return "Session";
  }
}

/// A CutSweep's prepare that makes `first` (a change of the same run, before the one cut) while
/// the store whose files are named `store` fails as `fault` says; `first` must write to it.
inline std::function<void(MemoryFiles&)> WithFailingStore(std::string store, StoreFault fault,
                                                          std::function<void(MemoryFiles&)> first) {
  return [store = std::move(store), fault, first = std::move(first)](MemoryFiles& disk) {
    disk.FailStore(store, fault == StoreFault::Once);
    first(disk);
    EXPECT_GT(disk.StoreFailures(), 0) << "the first change wrote nothing to " << store;
    if (fault != StoreFault::Session) disk.FailStore("", false);
  };
}

/// Runs the change uncut on a copy of the start (its check at 0), then once for each of its file
/// operations with `cut` armed there, each on a fresh copy and as a new run of the game (its own
/// settings store, which has warned of nothing yet), checking the rule of a failing disk and then
/// `check`. Stops at the first run with a failure. Returns the operations of the uncut change.
inline int64_t EveryCutOf(const CutSweep& sweep, MemoryFiles::Cut cut) {
  auto run = [&](MemoryFiles& disk, int64_t at, MemoryFiles::Cut how) {
    if (sweep.prepare) sweep.prepare(disk);
    disk.Arm(at, how);
    {
      std::optional<AllowLoggedError> stopped;
      if (how != MemoryFiles::Cut::None && !FailsOperations(how)) stopped.emplace(sweep.stopLogs);
      engine::LogCapture log;
      try {
        sweep.change(disk);
      } catch (const MemoryFiles::Stopped&) {
      }
      EXPECT_EQ(ProgressWarnings(log), FailsOperations(how) ? 1 : 0) << "warnings that progress will not be kept";
    }
    const int64_t operations = disk.Operations();
    disk.Arm(0, MemoryFiles::Cut::None);
    disk.FailStore("", false);
    sweep.check(disk, at);
    return operations;
  };
  MemoryFiles dry = sweep.start;
  const int64_t operations = run(dry, 0, MemoryFiles::Cut::None);
  EXPECT_GT(operations, 0) << "the change writes nothing";
  for (int64_t n = 1; n <= operations && !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE(engine::Format("{} at operation {} of {}", CutName(cut), n, operations));
    MemoryFiles disk = sweep.start;
    run(disk, n, cut);
  }
  return operations;
}

}  // namespace testing_support
