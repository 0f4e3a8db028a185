/*
 * Loads a shared library on the first symbol lookup and keeps the reason for the latest failure,
 * under a lock because lookups may come from several threads.
 */
#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

void LazyLibrary::Open() {
  handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  if (handle_) return;
  const char* why = dlerror();
  std::lock_guard<std::mutex> lock(errorLock_);
  error_ = std::string("cannot load ") + soname_ + ": " + (why ? why : "unknown reason");
  Log::Warning("{}", error_);
}

void* LazyLibrary::Find(const char* symbol) {
  // A failed open also counts as done: Open returns normally, so later calls get null without a
  // retry.
  std::call_once(opened_, [this] { Open(); });
  if (!handle_) return nullptr;
  void* fn = dlsym(handle_, symbol);
  if (!fn) {
    std::lock_guard<std::mutex> lock(errorLock_);
    error_ = std::string(soname_) + " has no " + symbol;
    Log::Warning("{}", error_);
  }
  return fn;
}

std::string LazyLibrary::Error() {
  std::lock_guard<std::mutex> lock(errorLock_);
  return error_;
}

void LazyLibrary::ReportMissing() {
  if (report_) report_(Error().c_str());
}

}  // namespace engine
