/*
 * Clamps a requested copy count: -3 gives 0 and 5000 gives 1000, both logged, while 10 passes
 * unchanged.
 */
#include "framework/pools/PoolSize.h"

#include "engine/core/Log.h"

namespace zonehold {

int PoolSize(int count, std::string_view prototype) {
  if (count >= 0 && count <= kMaxPoolCount) return count;
  const int made = count < 0 ? 0 : kMaxPoolCount;
  engine::Log::Error("{}: a pool of {} copies; {} are made (0 to {})", prototype, count, made, kMaxPoolCount);
  return made;
}

}  // namespace zonehold
