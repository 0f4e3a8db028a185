// Coroutine tasks on the manual clock: synchronous start, the clocks of the waits, cancellation by
// token and by owner destruction, wait-all, failures, and the allocation cost of a task.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/TaskServices.h"
#include "ServicesFixture.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

// Counts heap allocations while `g_counting` is set (the task allocation test).
namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace
// The replaced global operators pair malloc with free; g++ 12 cannot see that they are the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct TaskTest : ServicesFixture {
  TaskManager& tasks = services.tasks();
};

Task<> Mark(std::vector<std::string>& log, std::string name, double seconds) {
  log.push_back(name + " start");
  co_await Delay(seconds);
  log.push_back(name + " end");
}

TEST_F(TaskTest, RunsSynchronouslyToItsFirstWaitThenResumesInTheTick) {
  std::vector<std::string> log;
  Task<> t = tasks.Start(*owner, Mark(log, "a", 0.05));
  EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
  EXPECT_TRUE(t.IsRunning());
  rt.Run(0.05, 0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end"}));
  EXPECT_EQ(t.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(tasks.RunningCount(), 0u);
}

TEST_F(TaskTest, ResolvableFromTheProjectContainer) {
  EXPECT_EQ(&rt.runtime.projectContainer().Resolve<TaskManager>(), &tasks);
  EXPECT_EQ(&rt.runtime.projectContainer().Resolve<TweenManager>(), &services.tweens());
}

// Frames of 0.1 s: the step after which a one-second wait must still be pending and the step at
// which it must have ended (-1: never within 100 frames).
struct DelayCase {
  float timeScale;
  bool realtime;
  int pendingAfter;
  int doneAfter;
};

Task<> WaitOne(bool realtime, bool& done) {
  if (realtime) co_await DelayRealtime(1.0);
  else co_await Delay(1.0);
  done = true;
}

TEST_F(TaskTest, DelaysCountScaledOrRealTime) {
  const DelayCase cases[] = {
      {1.0f, false, 9, 10}, {0.5f, false, 19, 20}, {0.0f, false, 100, -1},
      {1.0f, true, 9, 10},  {0.5f, true, 9, 10},   {0.0f, true, 9, 10},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.realtime ? " realtime" : " scaled"));
    rt.runtime.SetTimeScale(c.timeScale);
    bool done = false;
    Task<> t = tasks.Start(*owner, WaitOne(c.realtime, done));
    int step = 0;
    for (; step < c.pendingAfter; ++step) rt.Step(0.1);
    EXPECT_FALSE(done);
    if (c.doneAfter < 0) {
      t = {};  // dropped while waiting: the manager keeps it until the owner goes
      continue;
    }
    for (; step < c.doneAfter; ++step) rt.Step(0.1);
    EXPECT_TRUE(done);
  }
  rt.runtime.SetTimeScale(1);
}

Task<> Frames5(int& frameSeen, const Runtime& r) {
  co_await Frames(5);
  frameSeen = static_cast<int>(r.time().frameCount);
}

Task<> Until(bool& flag, bool& passed) {
  co_await WaitUntil([&] { return flag; });
  passed = true;
}

TEST_F(TaskTest, FramesAndWaitUntil) {
  int seen = 0;
  rt.Step();  // frame 1
  tasks.Forget(*owner, Frames5(seen, rt.runtime));
  for (int i = 0; i < 4; ++i) rt.Step();
  EXPECT_EQ(seen, 0);
  rt.Step();
  EXPECT_EQ(seen, 6);

  bool flag = true, passed = false;
  tasks.Forget(*owner, Until(flag, passed));
  EXPECT_TRUE(passed) << "a predicate already true does not suspend";
  flag = passed = false;
  tasks.Forget(*owner, Until(flag, passed));
  rt.Step();
  EXPECT_FALSE(passed);
  flag = true;
  rt.Step();
  EXPECT_TRUE(passed);

  // A predicate that throws fails the wait with its exception.
  auto throwing = [](int& polls) -> Task<> {
    co_await WaitUntil([&] {
      if (++polls == 2) throw std::runtime_error("bad predicate");
      return false;
    });
  };
  int polls = 0;
  testing_support::ExpectLoggedError failed("Task of Owner failed: bad predicate");
  Task<> failing = tasks.Start(*owner, throwing(polls));
  rt.Step();
  EXPECT_EQ(failing.Status(), TaskStatus::Faulted);
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

// The loop a count-down wait stands for, resumed every frame.
Task<> CountByFrames(float& c, const bool& paused, uint64_t& endFrame, const Runtime& r) {
  do {
    co_await NextFrame();
    if (!paused) c -= r.time().deltaTime;
  } while (c > 0);
  endFrame = r.time().frameCount;
}
Task<> CountInOneWait(float& c, const bool& paused, uint64_t& endFrame, const Runtime& r) {
  co_await CountDown(c, paused);
  endFrame = r.time().frameCount;
}
// The loop a pausable delay stands for (it may not wait at all), and the delay.
Task<> DelayByFrames(float s, const bool& paused, uint64_t& endFrame, const Runtime& r) {
  while (s > 0) {
    co_await NextFrame();
    if (!paused) s -= r.time().deltaTime;
  }
  endFrame = r.time().frameCount;
}
Task<> DelayInOneWait(float s, const bool& paused, uint64_t& endFrame, const Runtime& r) {
  co_await PausableDelay(s, paused);
  endFrame = r.time().frameCount;
}

struct CountCase {
  float start;
  double dt;
  float timeScale;
  unsigned pausedFrames;  // bit k: the flag is on in the k-th frame (set at the flipper's turn)
};

TEST_F(TaskTest, CountDownEndsInTheFrameOfTheFrameLoopWithTheSameValue) {
  const CountCase cases[] = {
      {1.0f, 1.0 / 60, 1, 0},          {7.3f, 1.0 / 60, 1, 0x0F0F0F0Fu}, {0.0f, 0.1, 1, 0},
      {-1.0f, 0.1, 1, 0x1},            {1.0f, 0.1, 0.5f, 0xAAAAu},       {0.35f, 0.05, 1, 0x6u},
      {2.0f, 1.0 / 30, 0.25f, 0x3C3Cu},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " dt " << c.dt << " scale " << c.timeScale);
    // A manager of its own per case, so that the tasks take their slots in the order they start.
    TestRuntime rt;
    TaskServices services{rt.runtime};
    TaskManager& tasks = services.tasks();
    Object* owner = &rt.EmptyScene().CreateObject("Owner");
    rt.runtime.SetTimeScale(c.timeScale);
    bool paused = false;
    int frame = 0;
    // Slots in order: loops and their waits that read the flag before the flipper's turn, the
    // flipper, the same after it.
    float v[8];
    uint64_t end[8] = {};
    std::fill(std::begin(v), std::end(v), c.start);
    auto group = [&](int k) {
      tasks.Forget(*owner, CountByFrames(v[k], paused, end[k], rt.runtime));
      tasks.Forget(*owner, CountInOneWait(v[k + 1], paused, end[k + 1], rt.runtime));
      tasks.Forget(*owner, DelayByFrames(c.start, paused, end[k + 2], rt.runtime));
      tasks.Forget(*owner, DelayInOneWait(c.start, paused, end[k + 3], rt.runtime));
    };
    group(0);
    tasks.Forget(*owner, [](bool& p, int& f, unsigned bits) -> Task<> {
      for (;;) {
        co_await NextFrame();
        p = f < 32 && ((bits >> f) & 1);
        ++f;
      }
    }(paused, frame, c.pausedFrames));
    group(4);
    auto pending = [&] { return std::count(std::begin(end), std::end(end), 0u) > 0; };
    for (int i = 0; i < 2000 && pending(); ++i) rt.Step(c.dt);
    ASSERT_NE(end[0], 0u);
    for (int k : {0, 4}) {
      SCOPED_TRACE(k ? "after the flipper" : "before the flipper");
      EXPECT_EQ(end[k + 1], end[k]);
      EXPECT_EQ(std::memcmp(&v[k + 1], &v[k], sizeof(float)), 0) << v[k + 1] << " vs " << v[k];
      EXPECT_EQ(end[k + 3], end[k + 2]);
      if (c.start <= 0) {
        EXPECT_EQ(end[k + 2], end[k] - 1) << "no wait at all";
      }
    }
    tasks.CancelOwnedBy(owner->Id());
  }
}

TEST_F(TaskTest, CountDownHoldsWhilePausedAndEndsOnCancellation) {
  // Quarter-second frames count exactly: one second is four counted frames, pauses add to them.
  float left = 1.0f;
  bool paused = false;
  uint64_t end = 0;
  tasks.Forget(*owner, CountInOneWait(left, paused, end, rt.runtime));
  const uint64_t begun = rt.runtime.time().frameCount;
  rt.Step(0.25);
  rt.Step(0.25);
  EXPECT_EQ(left, 0.5f);
  paused = true;
  for (int i = 0; i < 3; ++i) rt.Step(0.25);
  EXPECT_EQ(left, 0.5f) << "paused frames are not counted";
  paused = false;
  rt.Step(0.25);
  EXPECT_EQ(end, 0u);
  rt.Step(0.25);
  EXPECT_EQ(end, begun + 7);
  EXPECT_EQ(left, 0.0f);
  EXPECT_EQ(tasks.WaitingCount(), 0u);

  // A cancelled token ends it at the next tick, before that tick's count; one cancelled already
  // ends it at once, uncounted; the owner's end cancels it there and then.
  CancellationSource cts;
  auto guarded = [](float& c, CancellationToken ct, std::string& outcome) -> Task<> {
    try {
      co_await CountDown(c, ct);
      outcome = "ended";
    } catch (const TaskCanceled&) {
      outcome = "canceled";
    }
  };
  std::string outcome;
  left = 1.0f;
  tasks.Forget(*owner, guarded(left, cts.Token(), outcome));
  rt.Step(0.25);
  cts.Cancel();
  rt.Step(0.25);
  EXPECT_EQ(outcome, "canceled");
  EXPECT_EQ(left, 0.75f);
  outcome.clear();
  tasks.Forget(*owner, guarded(left, cts.Token(), outcome));
  EXPECT_EQ(outcome, "canceled");
  EXPECT_EQ(left, 0.75f);

  // The frame's tick still counts before the object is freed at the frame's end; none after.
  Object& other = owner->scene().CreateObject("Other");
  Task<> owned = tasks.Start(other, CountInOneWait(left, paused, end, rt.runtime));
  rt.Step(0.25);
  other.Destroy();
  rt.Step(0.25);
  EXPECT_EQ(owned.Status(), TaskStatus::Canceled);
  EXPECT_EQ(left, 0.25f);
  EXPECT_EQ(tasks.WaitingCount(), 0u);
  rt.Step(0.25);
  EXPECT_EQ(left, 0.25f);
}

Task<int> Answer(double seconds) {
  co_await Delay(seconds);
  co_return 42;
}

Task<> AwaitAndRecord(Task<> inner, std::string& outcome) {
  try {
    co_await std::move(inner);
    outcome = "finished";
  } catch (const TaskCanceled&) {
    outcome = "canceled";
  }
}

Task<> WaitFor(double seconds, CancellationToken ct, bool& after) {
  co_await Delay(seconds, ct);
  after = true;
}

TEST_F(TaskTest, CancellingMidDelayEndsTheTaskAndTheCallerSeesIt) {
  CancellationSource cts;
  bool after = false;
  std::string outcome;
  Task<> outer = tasks.Start(*owner, AwaitAndRecord(WaitFor(1.0, cts.Token(), after), outcome));
  rt.Run(0.5, 0.1);
  cts.Cancel();
  EXPECT_TRUE(outer.IsRunning()) << "a cancelled wait ends at the next tick";
  rt.Step(0.1);
  EXPECT_FALSE(after);
  EXPECT_EQ(outcome, "canceled");
  EXPECT_EQ(outer.Status(), TaskStatus::Succeeded);

  // Not caught: the task itself ends as cancelled. An already cancelled token ends it at once.
  Task<> direct = tasks.Start(*owner, WaitFor(1.0, cts.Token(), after));
  EXPECT_EQ(direct.Status(), TaskStatus::Canceled);
  EXPECT_THROW(direct.Result(), TaskCanceled);

  // A renewed source does not cancel what its new tokens guard.
  cts.Renew();
  Task<> fresh = tasks.Start(*owner, WaitFor(0.1, cts.Token(), after));
  rt.Step(0.1);
  EXPECT_TRUE(after);

  // Cancelled by a task resumed earlier in the same tick: a wait in a later slot ends in that
  // tick, one in an earlier slot in the next.
  CancellationSource mid;
  Task<> earlier = tasks.Start(*owner, WaitFor(1.0, mid.Token(), after));
  tasks.Forget(*owner, [](CancellationSource& s) -> Task<> {
    co_await NextFrame();
    s.Cancel();
  }(mid));
  Task<> later = tasks.Start(*owner, WaitFor(1.0, mid.Token(), after));
  rt.Step(0.1);
  EXPECT_TRUE(earlier.IsRunning());
  EXPECT_EQ(later.Status(), TaskStatus::Canceled);
  rt.Step(0.1);
  EXPECT_EQ(earlier.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, ChildTaskValuesReachTheCaller) {
  int got = 0;
  auto caller = [](int& out) -> Task<> { out = co_await Answer(0.2); };
  Task<> t = tasks.Start(*owner, caller(got));
  rt.Run(0.2, 0.1);
  EXPECT_EQ(got, 42);
  Task<int> direct = tasks.Start(*owner, Answer(0.1));
  rt.Step(0.1);
  EXPECT_EQ(direct.Result(), 42);
}

struct DestroyProbe {
  HandleId owner;
  bool ownerAliveInCatch = false;
  bool secondWaitThrew = false;
  bool resumedNormally = false;
};

Task<> Stubborn(DestroyProbe& p) {
  try {
    co_await Delay(10);
    p.resumedNormally = true;
  } catch (const TaskCanceled&) {
    p.ownerAliveInCatch = Tracked::Lookup(p.owner) != nullptr;
  }
  try {
    co_await NextFrame();  // the owner is going: every later wait throws at once
  } catch (const TaskCanceled&) {
    p.secondWaitThrew = true;
  }
}

TEST_F(TaskTest, DestroyingTheOwnerCancelsItsTasksBeforeItIsFreed) {
  DestroyProbe probe{owner->Id()};
  std::vector<std::string> log;
  Task<> stubborn = tasks.Start(*owner, Stubborn(probe));
  Task<> all = tasks.Start(*owner, [](std::vector<std::string>& l) -> Task<> {
    co_await WhenAll(Mark(l, "x", 5), Mark(l, "y", 6));
  }(log));
  Object& other = owner->scene().CreateObject("Other");
  Task<> unrelated = tasks.Start(other, Mark(log, "z", 0.2));

  owner->Destroy();
  rt.Step(0.1);
  EXPECT_TRUE(probe.ownerAliveInCatch);
  EXPECT_TRUE(probe.secondWaitThrew);
  EXPECT_FALSE(probe.resumedNormally);
  EXPECT_EQ(all.Status(), TaskStatus::Canceled);
  EXPECT_TRUE(unrelated.IsRunning());
  rt.Step(0.1);
  EXPECT_EQ(unrelated.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(tasks.RunningCount(), 0u);

  // A task cannot be started for an owner that is gone.
  testing_support::ExpectLoggedError noOwner("the owner is gone; the task does not run");
  HandleId gone = probe.owner;
  Task<> refused = tasks.Start(gone, Mark(log, "w", 1));
  EXPECT_EQ(refused.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, WhenAllStartsEveryTaskAtOnceAndWaitsForTheLast) {
  std::vector<std::string> log;
  bool resumed = false;
  auto both = [](std::vector<std::string>& l, bool& r) -> Task<> {
    co_await WhenAll(Mark(l, "a", 0.3), Mark(l, "b", 0.1));
    r = true;
  };
  Task<> t = tasks.Start(*owner, both(log, resumed));
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start"}));
  rt.Run(0.2, 0.1);
  EXPECT_EQ(log.back(), "b end");
  EXPECT_FALSE(resumed);
  rt.Step(0.1);
  EXPECT_TRUE(resumed);

  // A failing member fails the wait after the others have finished.
  auto fails = []() -> Task<> {
    co_await Delay(0.1);
    throw std::runtime_error("boom");
  };
  std::string error;
  auto guarded = [&](std::vector<std::string>& l) -> Task<> {
    try {
      co_await WhenAll(fails(), Mark(l, "c", 0.3));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
  };
  log.clear();
  Task<> g = tasks.Start(*owner, guarded(log));
  rt.Run(0.2, 0.1);
  EXPECT_EQ(error, "");
  rt.Step(0.1);
  EXPECT_EQ(error, "boom");
  EXPECT_EQ(log.back(), "c end");
}

TEST_F(TaskTest, AStartedTaskThatFailsIsLoggedWithItsOwner) {
  testing_support::ExpectLoggedError failed("Task of Owner failed: no arena");
  auto bad = []() -> Task<> {
    co_await NextFrame();
    throw std::runtime_error("no arena");
  };
  tasks.Forget(*owner, bad());
  rt.Step();
  EXPECT_EQ(failed.Count(), 1u);
  EXPECT_EQ(tasks.RunningCount(), 0u);
}

TEST_F(TaskTest, StartingAndFinishingATaskAllocatesAtMostOnce) {
  auto simple = [](int& n) -> Task<> {
    co_await Delay(0.01);
    ++n;
  };
  int n = 0;
  tasks.Forget(*owner, simple(n));  // warms the frame pool and the manager's tables
  rt.Step(0.02);
  ASSERT_EQ(n, 1);

  // The frame loop allocates on its own; count what a step costs without tasks first.
  auto count = [&](auto&& fn) {
    g_allocations = 0;
    g_counting = true;
    fn();
    g_counting = false;
    return g_allocations.load();
  };
  int idle = count([&] { rt.Step(0.02); });
  int withTask = count([&] {
    tasks.Forget(*owner, simple(n));
    rt.Step(0.02);
  });
  EXPECT_EQ(n, 2);
  EXPECT_LE(withTask - idle, 1);
}

TEST_F(TaskTest, ShuttingDownFreesWaitingFrames) {
  size_t before = detail::LiveFrames();
  std::vector<std::string> log;
  Task<> kept;  // outlives the manager
  {
    TestRuntime other;
    TaskServices s{other.runtime};
    Object& o = other.EmptyScene().CreateObject("O");
    s.tasks().Forget(o, Mark(log, "a", 100));
    kept = s.tasks().Start(o, Mark(log, "b", 100));
    EXPECT_EQ(detail::LiveFrames(), before + 2);
  }
  EXPECT_EQ(detail::LiveFrames(), before + 1);
  EXPECT_EQ(kept.Status(), TaskStatus::Canceled);
  kept = {};
  EXPECT_EQ(detail::LiveFrames(), before);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start"})) << "nothing resumes at shutdown";
}

}  // namespace

namespace {

struct Spinner : Component {
  int* resumed;
  explicit Spinner(int* r) : resumed(r) {}
};

Task<> Loop(int& resumed) {
  for (;;) {
    co_await NextFrame();
    ++resumed;
  }
}

TEST_F(TaskTest, AComponentOwnerEndsItsTasksAndTweensWhenFreedAlone) {
  int resumed = 0;
  auto& spinner = owner->AddComponent<Spinner>(&resumed);
  Task<> t = tasks.Start(spinner, Loop(resumed));
  float v = 0;
  Tween tw = services.tweens().To(spinner, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 10);
  rt.Step();
  EXPECT_EQ(resumed, 1);
  spinner.Destroy();
  rt.Step();  // the component goes at the end of this frame
  EXPECT_EQ(t.Status(), TaskStatus::Canceled);
  EXPECT_FALSE(tw.IsActive());
  int after = resumed;
  rt.Step();
  EXPECT_EQ(resumed, after);

  // With its object, too.
  auto& second = owner->AddComponent<Spinner>(&resumed);
  Task<> t2 = tasks.Start(second, Loop(resumed));
  owner->Destroy();
  rt.Step();
  EXPECT_EQ(t2.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, ATaskWaitingForATweenResumesInTheFrameItEnds) {
  TweenManager& tweens = services.tweens();
  uint64_t endFrame = 0, resumeFrame = 0;
  Tween move = tweens.MoveLocal(owner->transform(), {1, 0, 0}, 0.05f).OnComplete([&] {
    endFrame = rt.runtime.time().frameCount;
  });
  auto wait = [&]() -> Task<> {
    co_await WaitUntil([&] { return !move.IsActive(); });
    resumeFrame = rt.runtime.time().frameCount;
  };
  Task<> t = tasks.Start(*owner, wait());
  rt.Run(0.1, 0.01);
  ASSERT_NE(endFrame, 0u);
  EXPECT_EQ(resumeFrame, endFrame);
}

}  // namespace
