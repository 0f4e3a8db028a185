#pragma once
// The task manager: runs coroutine tasks (Task.h) on the main thread, resumes their waits once a
// frame and cancels the tasks of destroyed owners.
//
// Where it lives: TaskServices (TaskServices.h) makes one per runtime, ticks it in the Tasks stage
// and binds it in the project container; game code receives it in Inject:
//     tasks_ = &container.Resolve<engine::TaskManager>();
//
// Waits and their clocks (each one is first counted on the frame after the one it began in):
//   Delay(s)          s seconds of game time (the frame's scaled delta; time scale 0 holds it)
//   DelayRealtime(s)  s seconds of unscaled frame time (the time scale does not affect it)
//   NextFrame()       the next frame's tick;  Frames(n): the tick n frames later
//   WaitUntil(pred)   true at once: no suspension; otherwise tested at every tick after it began
//   CountDown(c[, paused])  a float the caller keeps, lowered in place by each frame's scaled
//                     delta (c -= deltaTime, in float) at the wait's turn in every tick after it
//                     began, except while *paused is true at that turn; resumes in the tick that
//                     leaves c not above zero. Always waits at least one frame. It is the loop
//                     `do { co_await NextFrame(); if (!paused) c -= dt; } while (c > 0);` without
//                     resuming the task each frame: the same frames, the same sums.
//   PausableDelay(s, paused)  the same count kept by the wait, from `s` down, as the loop
//                     `while (s > 0) { co_await NextFrame(); if (!paused) s -= dt; }`: no
//                     suspension when s is not above zero.
//   WhenAll(tasks)    starts each task (in order, each up to its first wait) in a strand of its own
//                     with the same owner, and resumes when all have finished; then rethrows the
//                     first failure or cancellation among them, in argument order
// Each wait but WhenAll takes an optional CancellationToken. Within one tick waits resume in the
// order of their slots; a wait that begins during a tick is not resumed in that same tick.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/HandleMarks.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

struct WaitAwaiter {
  enum class Kind : uint8_t { Scaled, Real, Frames, Until, CountDown };
  Kind kind = Kind::Scaled;
  double amount = 0;  // seconds, or frames
  float* counter = nullptr;       // CountDown: the caller's value, lowered in place (null: count)
  float count = 0;                // PausableDelay: the seconds left, kept by the wait
  const bool* paused = nullptr;   // CountDown: frames in which it is true are not counted
  CancellationToken token;
  std::function<bool()> pred;
  bool canceled = false;
  std::exception_ptr error;

  bool await_ready() const noexcept { return false; }
  template <TaskPromise P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return Suspend(h.promise().ctx, h);
  }
  void await_resume() const {
    if (error) std::rethrow_exception(error);
    if (canceled) throw TaskCanceled();
  }
  bool Suspend(TaskContext ctx, std::coroutine_handle<> h);
};

struct WhenAllAwaiter {
  std::vector<Task<>> tasks;
  bool await_ready() const noexcept { return tasks.empty(); }
  template <TaskPromise P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return Begin(h.promise().ctx, h);
  }
  void await_resume() const;
  bool Begin(TaskContext ctx, std::coroutine_handle<> h);
};

}  // namespace detail

/// Waits `seconds` of game (scaled) time.
detail::WaitAwaiter Delay(double seconds, CancellationToken token = {});
/// Waits `seconds` of real (unscaled) frame time.
detail::WaitAwaiter DelayRealtime(double seconds, CancellationToken token = {});
/// Waits for the next frame.
detail::WaitAwaiter NextFrame(CancellationToken token = {});
/// Waits `frames` frames (at least one).
detail::WaitAwaiter Frames(int frames, CancellationToken token = {});
/// Waits until `pred` is true; an exception from `pred` is thrown at the wait.
detail::WaitAwaiter WaitUntil(std::function<bool()> pred, CancellationToken token = {});
/// Lowers `counter` by every later frame's game-time delta until it is not above zero (see above).
/// `counter` must outlive the wait: a member of the owner or a local of the waiting task.
detail::WaitAwaiter CountDown(float& counter, CancellationToken token = {});
/// CountDown that skips the frames in which `paused` is true when the wait's turn comes.
detail::WaitAwaiter CountDown(float& counter, const bool& paused, CancellationToken token = {});
/// `seconds` of game time counted in float frame by frame, leaving out the frames in which `paused`
/// is true at the wait's turn (see above); `paused` must outlive the wait.
detail::WaitAwaiter PausableDelay(float seconds, const bool& paused, CancellationToken token = {});
/// Runs every task at once and waits until all have finished.
detail::WhenAllAwaiter WhenAll(std::vector<Task<>> tasks);
template <class... T>
detail::WhenAllAwaiter WhenAll(Task<>&& first, T&&... rest) {
  std::vector<Task<>> v;
  v.reserve(1 + sizeof...(rest));
  v.push_back(std::move(first));
  (v.push_back(std::move(rest)), ...);
  return WhenAll(std::move(v));
}

class TaskManager : public IDestroyListener {
 public:
  /// `time` is the runtime's frame time, read at each tick and wait.
  explicit TaskManager(const Time& time);
  /// Frees every running task without resuming it; their Task objects read Canceled.
  ~TaskManager() override;
  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

  /// Starts `task` owned by `owner` (runs it up to its first wait here) and gives it back; drop the
  /// result to fire and forget. A dead owner, or a task that is empty or already started, is
  /// refused (logged) and the task is not run.
  template <class T>
  Task<T> Start(HandleId owner, Task<T> task) {
    if (task.h_) StartStrand(owner, task.h_, task.h_.promise(), true, -1);
    else Log::Error("TaskManager::Start: empty task");
    return task;
  }
  template <class T>
  Task<T> Start(Object& owner, Task<T> task) {
    return Start(owner.Id(), std::move(task));
  }
  /// A component's task is owned by the component: it is cancelled when the component is freed,
  /// alone or with its object.
  template <class T>
  Task<T> Start(Component& owner, Task<T> task) {
    return Start(owner.Id(), std::move(task));
  }

  /// Start, for a task nobody keeps (fire and forget).
  template <class T, class O>
  void Forget(O&& owner, Task<T> task) {
    Task<T> started = Start(std::forward<O>(owner), std::move(task));
    (void)started;
  }

  /// Resumes the waits that are due; run once a frame (TaskServices does, in the Tasks stage).
  void Tick();
  /// Cancels every task that `owner` owns, now (also done when the owner is freed).
  void CancelOwnedBy(HandleId owner);
  void OnObjectFreed(HandleId object) override { CancelOwnedBy(object); }
  void OnComponentFreed(HandleId component) override { CancelOwnedBy(component); }

  /// Strands (started tasks and WhenAll members) still running.
  size_t RunningCount() const { return running_; }
  /// Waits registered and not yet resumed.
  size_t WaitingCount() const { return waiting_; }

 private:
  friend struct detail::WaitAwaiter;
  friend struct detail::WhenAllAwaiter;
  friend struct detail::PromiseBase;

  struct Strand {
    uint32_t generation = 1;
    bool live = false;
    bool cancelRequested = false;
    int wait = -1;        // slot of its pending wait
    int joinParent = -1;  // WhenAll member: the strand waiting for it
    int pendingJoin = 0;  // WhenAll waiter: members still running (+1 while starting them)
    std::coroutine_handle<> joinResume;
    std::coroutine_handle<> frame;
    detail::PromiseBase* promise = nullptr;
  };
  struct Wait {
    detail::WaitAwaiter* awaiter = nullptr;
    std::coroutine_handle<> h;
    const bool* cancelFlag = nullptr;
    double remaining = 0;
    float* counter = nullptr;  // CountDown: null when the count is kept here
    const bool* paused = nullptr;
    float count = 0;
    uint64_t cancelSeen = 0;  // the cancellation count at which the flag was last seen clear
    uint64_t startFrame = 0;  // CountDown: the frame last counted
    uint64_t bornTick = 0;
    uint32_t strand = 0;
    detail::WaitAwaiter::Kind kind{};
    bool used = false;
  };

  bool StartStrand(HandleId owner, std::coroutine_handle<> h, detail::PromiseBase& p, bool managerOwns,
                   int joinParent);
  bool SuspendWait(detail::WaitAwaiter& a, detail::TaskContext ctx, std::coroutine_handle<> h);
  bool BeginJoin(detail::TaskContext ctx, std::coroutine_handle<> h, std::vector<Task<>>& tasks);
  std::coroutine_handle<> StrandFinished(detail::PromiseBase& p, std::coroutine_handle<> self);
  void ResumeWait(int slot, bool canceled, std::exception_ptr error);
  bool IsFreeing(HandleId owner) const;

  const Time& time_;
  std::vector<Strand> strands_;
  std::vector<HandleId> owners_;  // parallel to strands_, dense for the owner scan
  std::vector<uint32_t> freeStrands_;
  std::vector<Wait> waits_;
  std::vector<int> freeWaits_;
  std::vector<HandleId> freeing_;  // owners being cancelled right now
  // Owners that started a task since they were last cancelled: most freed objects own none, and
  // for them the cancellation returns without walking the strands.
  HandleMarks ownersSeen_;
  size_t running_ = 0;
  size_t waiting_ = 0;
  uint64_t tick_ = 0;
};

}  // namespace engine
