/*
 * Answers from the forced value first, then from the probe if one is set, and otherwise from the
 * system's interface list.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool Reachability::NonLoopbackInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warning("Reachability: cannot list the network interfaces ({}); counting as reachable",
                 std::strerror(errno));
    return true;
  }
  bool up = false;
  // Stops at the first match; an empty list leaves the answer false, unlike a failed listing.
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

bool Reachability::IsReachable() const {
  if (forced_) return *forced_;
  return probe_ ? probe_() : NonLoopbackInterfaceUp();
}

}  // namespace engine
