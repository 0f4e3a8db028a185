#pragma once
// Cancellation of coroutine tasks. A CancellationSource hands out tokens; Cancel() marks them all.
// A wait that was given a cancelled token ends its task with TaskCanceled: at once when the token
// is already cancelled when the wait begins, otherwise at the task manager's next tick. Renewing a
// routine is "cancel the old source, make a new one" (assign a fresh CancellationSource).
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

namespace detail {
/// Counts the cancellations made on this thread (tasks run on one thread). A token seen clear stays
/// clear while the count stands still, so the task manager reads a wait's flag only after it moved.
inline thread_local uint64_t cancelEpoch = 0;
}  // namespace detail

/// Thrown at a cancelled wait; a task that lets it escape ends as cancelled (not as failed), and a
/// task awaiting that task receives it in turn.
class TaskCanceled : public std::exception {
 public:
  const char* what() const noexcept override { return "task canceled"; }
};

class CancellationToken {
 public:
  /// A token that is never cancelled.
  CancellationToken() = default;
  bool IsCancellationRequested() const { return state_ && *state_; }
  /// True when some source can still cancel this token.
  bool CanBeCanceled() const { return state_ != nullptr; }
  /// Throws TaskCanceled when cancellation was requested.
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw TaskCanceled();
  }
  /// The shared flag (null for the never-cancelled token); for the task manager's polling.
  const bool* Flag() const { return state_.get(); }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<bool> s) : state_(std::move(s)) {}
  std::shared_ptr<bool> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<bool>(false)) {}
  /// Moving keeps the tokens handed out bound to the moved-to source.
  CancellationSource(CancellationSource&&) = default;
  /// Assigning a new source (renewal) does not cancel the old one's tokens; call Cancel() first.
  CancellationSource& operator=(CancellationSource&&) = default;
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;

  CancellationToken Token() const { return CancellationToken(state_); }
  /// Marks every token of this source; idempotent.
  void Cancel() {
    if (state_ && !*state_) {
      *state_ = true;
      ++detail::cancelEpoch;
    }
  }
  bool IsCancellationRequested() const { return state_ && *state_; }
  /// Cancels the current tokens and starts a fresh set (the "renew" step of a restarted routine).
  void Renew() {
    Cancel();
    state_ = std::make_shared<bool>(false);
  }

 private:
  std::shared_ptr<bool> state_;
};

}  // namespace engine
