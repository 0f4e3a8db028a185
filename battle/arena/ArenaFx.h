#pragma once
// Effects of the arena from the pool; a pool without that kind is logged once and shows nothing.
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/pools/IPoolManager.h"

namespace zonehold {

inline void ArenaFx(IPoolManager& pool, TypePool kind, engine::Vec3 at) {
  try {
    pool.Get_element(kind, at);
  } catch (const std::out_of_range& e) {
    static bool reported = false;
    if (!reported) engine::Log::Warning("arena: {}", e.what());
    reported = true;
  }
}

}  // namespace zonehold
