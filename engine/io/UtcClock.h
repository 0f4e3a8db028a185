#pragma once
// The UTC clocks (engine/core/Time.h, each world has one) and globally unique identifiers.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Time.h"

namespace engine {

/// A random (version 4) GUID.
struct Guid {
  std::array<uint8_t, 16> bytes{};
  static Guid New();
  /// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
  std::string ToString() const;
  bool operator==(const Guid&) const = default;
};

}  // namespace engine
