#pragma once
// Logging helpers for debugging: one line per call.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace zonehold {

struct DebugOnly {
  template <class T>
  static void Message(const T& message) {
    engine::Log::Info("{}", message);
  }
  static void Warn(const std::string& message) { engine::Log::Warning("{}", message); }
  static void Error(const std::string& message) { engine::Log::Error("{}", message); }
  /// An error "Debug check failed: <message>" when the condition is false.
  static void Check(bool condition, const std::string& message) {
    if (!condition) engine::Log::Error("Debug check failed: {}", message);
  }
  /// One line: "{index} - {vector}" per element, components as "#.##", joined without separator.
  static void List_Vector2(const std::vector<engine::Vec2>& list);
  static void List_Vector3(const std::vector<engine::Vec3>& list);
  /// The same with each element's own text.
  template <class C>
  static void Array(const C& collection) {
    std::string line;
    int i = 0;
    for (const auto& e : collection) line += engine::Format("{} - {}", i++, e);
    engine::Log::Info("{}", line);
  }
  /// One line: "{element}.." per element, joined.
  template <class T>
  static void List(const std::vector<T>& list) {
    std::string line;
    for (const auto& e : list) line += engine::Format("{}..", e);
    engine::Log::Info("{}", line);
  }
};

}  // namespace zonehold
