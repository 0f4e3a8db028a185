#pragma once
// The number of copies a pool makes of a prototype at its start, bounded: the count comes from
// editor data, and every copy is a whole object tree.
#include <string_view>

namespace zonehold {

/// The most copies a pool makes of one prototype at its start.
inline constexpr int kMaxPoolCount = 1000;

/// `count` within [0, kMaxPoolCount]; a count outside is logged as an error naming `prototype`.
int PoolSize(int count, std::string_view prototype);

}  // namespace zonehold
