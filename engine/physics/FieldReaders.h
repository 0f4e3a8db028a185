#pragma once
// Readers of the editor fields both physics worlds share: named choices and fixed-size number
// lists. Anything mistyped is reported with its file and key, and the value is kept.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/EditorData.h"

namespace engine::physics_detail {

/// Reads a text at `key` that must be one of `names`.
template <class E>
void GetChoice(const DataReader& r, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  std::string text;
  if (!r.GetOptional(key, text)) return;
  for (auto& [name, value] : names)
    if (text == name) {
      out = value;
      return;
    }
  r.Report(key, "has the unknown value \"" + text + "\"");
}

/// Reads `n` numbers at `key` into `out[0..n)`; `what` says what the list should be.
inline bool GetNumbers(const DataReader& r, const char* key, float* out, size_t n, const char* what) {
  const nlohmann::json* given = r.Member(key);
  if (!given) return false;
  const nlohmann::json& v = *given;
  bool ok = v.is_array() && v.size() == n;
  for (size_t i = 0; ok && i < n; ++i) ok = v[i].is_number();
  if (!ok) {
    r.Report(key, std::string("is not ") + what);
    return false;
  }
  for (size_t i = 0; i < n; ++i) out[i] = v[i].get<float>();
  return true;
}

}  // namespace engine::physics_detail
