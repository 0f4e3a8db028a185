#pragma once
#include <cstdint>

namespace zonehold {

/// How an object breaks: boxes around the impact point with the rest left standing, or a grid over
/// the whole object.
enum class TypeBreakOb : int32_t { part = 0, all = 10 };

}  // namespace zonehold
