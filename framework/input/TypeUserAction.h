#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of user-action modes.
enum class TypeUserAction : int32_t {
  not_ = 0,
  Build = 10,  // dragging a card onto the map to build
};

}  // namespace zonehold
