#pragma once
// Coroutine tasks. A function returning Task<T> is a coroutine that the task manager runs on the
// main thread:
//
//   Task<> Countdown(TimeLabel& label, CancellationToken ct) {
//     for (int s = 10; s > 0; --s) { label.Show(s); co_await Delay(1, ct); }
//   }
//   tasks.Forget(owner, Countdown(label, cts.Token()));   // runs up to its first wait right here
//
// Rules:
// - A task is lazy: nothing runs until it is started, by TaskManager::Start or Forget (with an
//   owner: an object or a component), or by being awaited from a running task (it then shares
//   the awaiting task's owner). Either way its body runs synchronously up to its first
//   suspending wait, inside the call that starts it.
// - Waits (Delay, DelayRealtime, NextFrame, Frames, WaitUntil, WhenAll) are resumed by the task
//   manager's tick, once a frame, in the runtime's Tasks stage.
// - A cancelled wait throws TaskCanceled inside the task; if the task does not catch it, the task
//   ends as Canceled and a task awaiting it receives the same exception. Any other escaping
//   exception ends the task as Faulted: an awaiting task receives it, a started task logs it.
// - Destroying the owner cancels every task it owns while the owner is being freed, after its
//   OnDestroy hooks (its waits throw TaskCanceled, and any later wait throws at once), so no task
//   resumes on a freed object.
// - Cancellation through a token is seen at the next tick; a wait begun on a token already
//   cancelled throws at once.
// - Forget starts a task nobody keeps (fire-and-forget); a Task<T> from Start may be dropped too:
//   the manager keeps the running coroutine. Keeping it lets the caller ask Status() and read
//   Result() when done; a dropped unstarted Task never runs.
// - A started task cannot be awaited (logic_error); poll it with WaitUntil([&]{ return t.IsDone(); }).
// Coroutine frames come from a small size-class pool, so starting and finishing a task costs at
// most the frame's allocation, and none once the pool is warm.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {

class TaskManager;

enum class TaskStatus { Created, Running, Succeeded, Canceled, Faulted };

namespace detail {

/// Frames of coroutine tasks: free lists per 64-byte size class up to 2 KiB, main thread.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size);
/// Frames currently handed out by the pool (for leak tests).
std::size_t LiveFrames();

struct TaskContext {
  TaskManager* manager = nullptr;
  uint32_t strand = 0;
};

struct PromiseBase {
  TaskContext ctx;
  std::coroutine_handle<> continuation;  // the task awaiting this one, in the same strand
  std::exception_ptr error;
  TaskStatus status = TaskStatus::Created;
  bool strandRoot = false;   // started as a strand of its own (Start, or a WhenAll child)
  bool managerOwns = false;  // Start: the manager frees the frame if the Task object is gone
  bool handleAlive = true;   // a Task object still refers to the frame

  static void* operator new(std::size_t n) { return AllocateFrame(n); }
  static void operator delete(void* p, std::size_t n) { FreeFrame(p, n); }

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
  /// Called at the final suspension: records the outcome and names the coroutine to run next.
  std::coroutine_handle<> Finish(std::coroutine_handle<> self) noexcept;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      return h.promise().Finish(h);
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct ValuePromise : PromiseBase {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};
template <>
struct ValuePromise<void> : PromiseBase {
  void return_void() noexcept {}
};

template <class P>
concept TaskPromise = std::is_base_of_v<PromiseBase, P>;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::ValuePromise<T> {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() { Release(); }

  bool IsValid() const { return static_cast<bool>(h_); }
  TaskStatus Status() const { return h_ ? h_.promise().status : TaskStatus::Created; }
  bool IsDone() const {
    TaskStatus s = Status();
    return s == TaskStatus::Succeeded || s == TaskStatus::Canceled || s == TaskStatus::Faulted;
  }
  bool IsRunning() const { return Status() == TaskStatus::Running; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  /// The value (or rethrows the failure) of a finished task; logic_error while it runs.
  decltype(auto) Result() const {
    if (!IsDone()) throw std::logic_error("Task::Result: the task has not finished");
    if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    if constexpr (!std::is_void_v<T>) return (*h_.promise().value);
  }

  struct Awaiter;
  /// Awaiting an unstarted task runs it in the awaiting task's strand, up to its first wait.
  Awaiter operator co_await() &&;

 private:
  friend class TaskManager;
  explicit Task(Handle h) : h_(h) {}
  void Release() {
    if (!h_) return;
    auto& p = h_.promise();
    if (p.managerOwns && p.status == TaskStatus::Running)
      p.handleAlive = false;  // the manager frees it when it finishes
    else
      h_.destroy();
    h_ = {};
  }
  Handle h_;
};

template <class T>
struct Task<T>::Awaiter {
  Handle child;
  bool await_ready() const {
    if (!child) throw std::logic_error("co_await on an empty Task");
    if (child.promise().status != TaskStatus::Created)
      throw std::logic_error("a started task cannot be awaited; wait until IsDone()");
    return false;
  }
  template <detail::TaskPromise P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    auto& p = child.promise();
    p.ctx = parent.promise().ctx;
    p.continuation = parent;
    p.status = TaskStatus::Running;
    return child;
  }
  // By value: the child's frame goes with the temporary Task at the end of the expression.
  auto await_resume() const {
    auto& p = child.promise();
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return T(std::move(*p.value));
  }
};

template <class T>
typename Task<T>::Awaiter Task<T>::operator co_await() && {
  return Awaiter{h_};
}

}  // namespace engine
