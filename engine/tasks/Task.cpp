#include "engine/tasks/Task.h"

#include <cstdlib>
#include <new>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/TaskManager.h"

namespace engine {

namespace detail {

namespace {
// Size classes of 64 bytes; a freed frame goes onto its class's list and is handed out again to
// the next frame of that class, so a warm pool makes starting a task allocation-free.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger frames go to operator new
struct FreeNode {
  FreeNode* next;
};
struct FramePool {
  FreeNode* lists[kClasses] = {};
  std::size_t live = 0;
  ~FramePool() {
    for (FreeNode*& head : lists)
      while (head) {
        FreeNode* n = head->next;
        ::operator delete(head);
        head = n;
      }
  }
};
thread_local FramePool g_pool;
}  // namespace

void* AllocateFrame(std::size_t size) {
  ++g_pool.live;
  std::size_t c = (size + kClass - 1) / kClass;
  if (c == 0 || c > kClasses) return ::operator new(size);
  FreeNode*& head = g_pool.lists[c - 1];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  return ::operator new(c * kClass);
}

void FreeFrame(void* p, std::size_t size) {
  --g_pool.live;
  std::size_t c = (size + kClass - 1) / kClass;
  if (c == 0 || c > kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = g_pool.lists[c - 1];
  g_pool.lists[c - 1] = n;
}

std::size_t LiveFrames() { return g_pool.live; }

namespace {
bool IsCancellation(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const TaskCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}
}  // namespace

std::coroutine_handle<> PromiseBase::Finish(std::coroutine_handle<> self) noexcept {
  status = !error ? TaskStatus::Succeeded : IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  if (continuation) return continuation;
  if (strandRoot && ctx.manager) return ctx.manager->StrandFinished(*this, self);
  return std::noop_coroutine();
}

}  // namespace detail
}  // namespace engine
