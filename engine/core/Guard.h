#pragma once
// The one guard around code the engine calls on the game's behalf (hooks, frame callbacks, stage
// systems, tasks, contact and event handlers): an exception is logged as "Exception in <where>:
// <what>" and goes no further, so the frame goes on. `where` is a text or a callable that makes
// the text, so a guard costs nothing but the try block until something throws.
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

namespace guard_detail {
void LogFault(const std::string& where, const char* what);
template <class W>
std::string Describe(W&& where) {
  if constexpr (std::is_invocable_v<W>) return std::string(where());
  else return std::string(where);
}
}  // namespace guard_detail

/// Runs `fn`; returns false (logged with `where`) when it threw.
template <class W, class F>
bool Guard(W&& where, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    guard_detail::LogFault(guard_detail::Describe(where), e.what());
  } catch (...) {
    guard_detail::LogFault(guard_detail::Describe(where), nullptr);
  }
  return false;
}

}  // namespace engine
