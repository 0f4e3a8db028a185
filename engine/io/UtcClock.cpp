#include "engine/io/UtcClock.h"

#include <chrono>
#include <random>

namespace engine {

Guid Guid::New() {
  // Per thread, seeded from the system's entropy: identifiers are meant to differ, run to run.
  thread_local std::mt19937_64 gen = [] {
    std::random_device rd;
    return std::mt19937_64((uint64_t(rd()) << 32) ^ rd());
  }();
  Guid g;
  for (int i = 0; i < 16; i += 8) {
    uint64_t r = gen();
    for (int k = 0; k < 8; ++k) g.bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  g.bytes[6] = (g.bytes[6] & 0x0f) | 0x40;
  g.bytes[8] = (g.bytes[8] & 0x3f) | 0x80;
  return g;
}

std::string Guid::ToString() const {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += hex[bytes[i] >> 4];
    s += hex[bytes[i] & 15];
  }
  return s;
}

}  // namespace engine
