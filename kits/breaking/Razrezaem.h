#pragma once
#include <cstdint>

namespace zonehold {

/// How far a fragment corner outside the piece is pulled toward its partner inside it: halfway, or
/// a fraction drawn between 0.3 and 0.7 for each corner.
enum class Razrezaem : int32_t { rovno_5 = 0, random_3_7 = 1 };

}  // namespace zonehold
