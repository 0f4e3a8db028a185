/*
 * Runs each started task as a strand and resumes its waits from Tick. A strand covers the root
 * coroutine and the tasks it awaits directly, while WhenAll members get strands of their own that
 * count down in the waiting one. SuspendWait files a wait in a slot, ResumeWait frees that slot
 * and continues the coroutine, and StrandFinished releases the strand at the end. Resumed code may
 * start tasks or waits and so grow the tables, which is why references into them must not be used
 * after a resume.
 */
#include "engine/tasks/TaskManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/tasks/Slots.h"

namespace engine {

namespace {
// Delays are accumulated in double; this absorbs the float rounding of frame lengths, so that
// sixty frames of 1/60 s end a one-second delay.
constexpr double kTimeEpsilon = 1e-6;

// Only fills in the awaiter; a wait slot is taken later, when co_await reaches SuspendWait.
detail::WaitAwaiter MakeWait(detail::WaitAwaiter::Kind kind, double amount, CancellationToken token) {
  detail::WaitAwaiter w;
  w.kind = kind;
  w.amount = amount;
  w.token = std::move(token);
  return w;
}

// A freed owner looks up as null, both casts then yield null, and the placeholder is returned.
std::string OwnerName(HandleId owner) {
  Tracked* t = Tracked::Lookup(owner);
  if (auto* o = dynamic_cast<Object*>(t)) return o->Path();
  if (auto* c = dynamic_cast<Component*>(t)) return c->Path();
  return "<freed owner>";
}
}  // namespace

detail::WaitAwaiter Delay(double seconds, CancellationToken token) {
  return MakeWait(detail::WaitAwaiter::Kind::Scaled, seconds, std::move(token));
}
detail::WaitAwaiter DelayRealtime(double seconds, CancellationToken token) {
  return MakeWait(detail::WaitAwaiter::Kind::Real, seconds, std::move(token));
}
detail::WaitAwaiter NextFrame(CancellationToken token) { return Frames(1, std::move(token)); }
detail::WaitAwaiter Frames(int frames, CancellationToken token) {
  return MakeWait(detail::WaitAwaiter::Kind::Frames, frames < 1 ? 1 : frames, std::move(token));
}
detail::WaitAwaiter WaitUntil(std::function<bool()> pred, CancellationToken token) {
  detail::WaitAwaiter w = MakeWait(detail::WaitAwaiter::Kind::Until, 0, std::move(token));
  w.pred = std::move(pred);
  return w;
}
detail::WaitAwaiter CountDown(float& counter, CancellationToken token) {
  detail::WaitAwaiter w = MakeWait(detail::WaitAwaiter::Kind::CountDown, 0, std::move(token));
  w.counter = &counter;
  return w;
}
detail::WaitAwaiter CountDown(float& counter, const bool& paused, CancellationToken token) {
  detail::WaitAwaiter w = CountDown(counter, std::move(token));
  w.paused = &paused;
  return w;
}
detail::WaitAwaiter PausableDelay(float seconds, const bool& paused, CancellationToken token) {
  detail::WaitAwaiter w = MakeWait(detail::WaitAwaiter::Kind::CountDown, 0, std::move(token));
  // The counter stays null, which tells Tick to lower the wait's own count instead of a caller's
  // float.
  w.count = seconds;
  w.paused = &paused;
  return w;
}
detail::WhenAllAwaiter WhenAll(std::vector<Task<>> tasks) { return detail::WhenAllAwaiter{std::move(tasks)}; }

namespace detail {

bool WaitAwaiter::Suspend(TaskContext ctx, std::coroutine_handle<> h) {
  return ctx.manager->SuspendWait(*this, ctx, h);
}

bool WhenAllAwaiter::Begin(TaskContext ctx, std::coroutine_handle<> h) {
  return ctx.manager->BeginJoin(ctx, h, tasks);
}

void WhenAllAwaiter::await_resume() const {
  for (const Task<>& t : tasks)
    if (t.Status() == TaskStatus::Canceled || t.Status() == TaskStatus::Faulted) t.Result();  // rethrows
}

}  // namespace detail

TaskManager::TaskManager(const Time& time) : time_(time) {
  strands_.reserve(64);
  owners_.reserve(64);
  waits_.reserve(64);
}

TaskManager::~TaskManager() {
  // Mark first, free after: freeing a frame also frees the frames of the tasks it awaits.
  std::vector<std::coroutine_handle<>> frames;
  for (Strand& s : strands_) {
    if (!s.live) continue;
    // With the status no longer Running, a Task object that outlives the manager destroys its
    // frame itself. Only frames without such an object are collected here; taking the others too
    // would free them twice.
    s.promise->status = TaskStatus::Canceled;
    if (s.promise->managerOwns && !s.promise->handleAlive) frames.push_back(s.frame);
  }
  strands_.clear();
  waits_.clear();
  for (auto f : frames) f.destroy();
}

bool TaskManager::IsFreeing(HandleId owner) const {
  for (HandleId f : freeing_)
    if (f == owner) return true;
  return false;
}

// Returns false when the task is refused and its body never runs; BeginJoin relies on this to take
// back the count it added for that member.
bool TaskManager::StartStrand(HandleId owner, std::coroutine_handle<> h, detail::PromiseBase& p,
                              bool managerOwns, int joinParent) {
  if (p.status != TaskStatus::Created) {
    Log::Error("TaskManager::Start: the task was already started");
    return false;
  }
  if (!Tracked::Lookup(owner)) {
    Log::Error("TaskManager::Start: the owner is gone; the task does not run");
    // The stored exception makes Result() throw TaskCanceled, and lets a WhenAll waiter see the
    // refusal as a cancellation.
    p.status = TaskStatus::Canceled;
    p.error = std::make_exception_ptr(TaskCanceled());
    return false;
  }
  uint32_t slot = detail::TakeSlot(freeStrands_, strands_, owners_);
  ownersSeen_.Mark(owner);
  Strand& s = strands_[slot];
  s.live = true;
  // A task started by cleanup code while its owner is being cancelled begins with the request set,
  // so it cannot settle into a new wait.
  s.cancelRequested = IsFreeing(owner);
  s.wait = -1;
  s.joinParent = joinParent;
  s.pendingJoin = 0;
  s.joinResume = {};
  s.frame = h;
  s.promise = &p;
  owners_[slot] = owner;
  ++running_;
  p.ctx = {this, slot};
  p.strandRoot = true;
  p.managerOwns = managerOwns;
  p.status = TaskStatus::Running;
  // Must come last: the body may run to its end inside this call, and StrandFinished then reads
  // the fields set above. The reference s may dangle afterwards.
  h.resume();
  return true;
}

std::coroutine_handle<> TaskManager::StrandFinished(detail::PromiseBase& p, std::coroutine_handle<> self) {
  uint32_t slot = p.ctx.strand;
  Strand& s = strands_[slot];
  // The no-op coroutine hands control back to whoever resumed this strand.
  std::coroutine_handle<> next = std::noop_coroutine();
  if (s.joinParent >= 0) {
    // A WhenAll member: its failure reaches the waiting task, which resumes after the last one.
    Strand& parent = strands_[s.joinParent];
    if (--parent.pendingJoin == 0) next = parent.joinResume;
  } else if (p.status == TaskStatus::Faulted) {
    // Not a guard: the failure was caught where the task ran; here it is only reported.
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Log::Error("Task of {} failed: {}", OwnerName(owners_[slot]), e.what());
    } catch (...) {
      Log::Error("Task of {} failed: unknown exception", OwnerName(owners_[slot]));
    }
  }
  s.live = false;
  s.promise = nullptr;
  s.frame = {};
  if (++s.generation == 0) s.generation = 1;
  owners_[slot] = {};
  freeStrands_.push_back(slot);
  --running_;
  // The slot may now go to another strand, so the promise drops its link to it.
  p.ctx.manager = nullptr;
  // With a Task object still alive the frame stays for its Result(). Otherwise it is freed here,
  // and p, which lies inside it, is gone.
  if (p.managerOwns && !p.handleAlive) self.destroy();
  return next;
}

// Returns true if the waiter must stay suspended. With three members of which the first finishes
// at once, pendingJoin goes 1, 2, 1, 2, 3 and the last decrement leaves 2; if all finish at once
// it reaches 0 and the waiter simply goes on.
bool TaskManager::BeginJoin(detail::TaskContext ctx, std::coroutine_handle<> h, std::vector<Task<>>& tasks) {
  uint32_t parent = ctx.strand;
  // Copied, and strands_ is indexed afresh each time, because StartStrand can reallocate both
  // tables.
  HandleId owner = owners_[parent];
  // The extra count keeps members that finish at once from resuming the waiter while it starts
  // the others.
  strands_[parent].pendingJoin = 1;
  strands_[parent].joinResume = h;
  for (Task<>& t : tasks) {
    if (!t.h_) continue;
    ++strands_[parent].pendingJoin;
    if (!StartStrand(owner, t.h_, t.h_.promise(), false, static_cast<int>(parent)))
      --strands_[parent].pendingJoin;  // refused: it never runs, so it never reports back
  }
  return --strands_[parent].pendingJoin != 0;
}

// Returning false continues the coroutine at once; await_resume then throws whatever was left in
// a.canceled or a.error.
bool TaskManager::SuspendWait(detail::WaitAwaiter& a, detail::TaskContext ctx, std::coroutine_handle<> h) {
  using Kind = detail::WaitAwaiter::Kind;
  if (a.kind == Kind::CountDown && !a.counter && !(a.count > 0)) return false;  // nothing to wait
  Strand& s = strands_[ctx.strand];
  if (s.cancelRequested || a.token.IsCancellationRequested()) {
    a.canceled = true;
    return false;
  }
  if (a.kind == Kind::Until) {
    try {
      if (a.pred()) return false;
    } catch (...) {
      a.error = std::current_exception();
      return false;
    }
  }
  int slot = detail::TakeSlot(freeWaits_, waits_);
  Wait& w = waits_[slot];
  // The awaiter lives in the suspended coroutine's frame, so its address holds until the resume.
  w.awaiter = &a;
  w.h = h;
  w.cancelFlag = a.token.Flag();
  w.remaining = a.amount;
  w.counter = a.counter;
  w.paused = a.paused;
  w.count = a.count;
  // The flag was just found clear, so Tick need not read it again until the epoch moves.
  w.cancelSeen = detail::cancelEpoch;
  w.startFrame = time_.frameCount;
  w.bornTick = tick_;
  w.strand = ctx.strand;
  w.kind = a.kind;
  w.used = true;
  strands_[ctx.strand].wait = slot;
  ++waiting_;
  return true;
}

// Copies what it needs and frees the slot before resuming, since the resumed task may wait again
// at once and take this very slot. The outcome is written first because await_resume reads it.
void TaskManager::ResumeWait(int slot, bool canceled, std::exception_ptr error) {
  Wait& w = waits_[slot];
  detail::WaitAwaiter* a = w.awaiter;
  std::coroutine_handle<> h = w.h;
  strands_[w.strand].wait = -1;
  w.used = false;
  w.awaiter = nullptr;
  freeWaits_.push_back(slot);
  --waiting_;
  a->canceled = canceled;
  if (error) a->error = std::move(error);
  h.resume();
}

void TaskManager::Tick() {
  ++tick_;
  if (waiting_ == 0) return;
  const uint64_t frame = time_.frameCount;
  const double dt = time_.deltaTime, udt = time_.unscaledDeltaTime;
  using Kind = detail::WaitAwaiter::Kind;
  // Index loop over the size at the start: resumed tasks may add waits (at the end or in freed
  // slots; bornTick keeps those for the next tick).
  const size_t n = waits_.size();
  for (size_t i = 0; i < n; ++i) {
    Wait& w = waits_[i];
    if (!w.used || w.bornTick == tick_) continue;
    // Tested before the due check, so a wait both due and cancelled in one tick ends as cancelled.
    if (w.cancelFlag && w.cancelSeen != detail::cancelEpoch) {
      if (*w.cancelFlag) {
        ResumeWait(static_cast<int>(i), true, nullptr);
        continue;
      }
      w.cancelSeen = detail::cancelEpoch;
    }
    bool due = false;
    switch (w.kind) {
      case Kind::Scaled:
      case Kind::Real:
        if (frame > w.startFrame) {
          w.remaining -= w.kind == Kind::Scaled ? dt : udt;
          // Delay(1) with frames of 0.4 s leaves 0.6, 0.2, then -0.2 and resumes on the third; the
          // overshoot is not carried over.
          due = w.remaining <= kTimeEpsilon;
        }
        break;
      case Kind::Frames:
        // Frames(3) begun in frame 10 is due from frame 13.
        due = frame >= w.startFrame + static_cast<uint64_t>(w.remaining);
        break;
      case Kind::CountDown:
        // Once a frame, as a task resumed by NextFrame would: its delta read at its turn.
        if (frame > w.startFrame) {
          w.startFrame = frame;
          float& c = w.counter ? *w.counter : w.count;
          if (!(w.paused && *w.paused)) c -= time_.deltaTime;
          // Tested on paused frames too, so a counter the caller has set to zero still ends the
          // wait.
          due = !(c > 0);
        }
        break;
      case Kind::Until:
        try {
          due = w.awaiter->pred();
        } catch (...) {
          ResumeWait(static_cast<int>(i), false, std::current_exception());
          continue;
        }
        break;
    }
    if (due) ResumeWait(static_cast<int>(i), false, nullptr);
  }
}

void TaskManager::CancelOwnedBy(HandleId owner) {
  if (!ownersSeen_.Take(owner)) return;
  if (running_ == 0) return;
  freeing_.push_back(owner);
  // The size is read on every pass because resumed tasks may add strands.
  for (size_t i = 0; i < strands_.size(); ++i) {
    if (!(owners_[i] == owner) || !strands_[i].live || strands_[i].cancelRequested) continue;
    // Set before the resume, so a task that catches TaskCanceled and waits again is refused at
    // once.
    strands_[i].cancelRequested = true;
    // A strand held in WhenAll has no wait slot; its members share the owner and are cancelled by
    // this loop, and the last to finish resumes it.
    if (strands_[i].wait >= 0) ResumeWait(strands_[i].wait, true, nullptr);
  }
  freeing_.pop_back();
}

}  // namespace engine
