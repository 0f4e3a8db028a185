#pragma once
// The state hash of a world (Runtime::StateHash): what a match's outcome depends on. It covers every
// live object's path, active flag and transform, and what components add through IStateHashed;
// floats are hashed by their bits. Subtrees under a component that marks them as looks only
// (ILooksOnly: UI canvases, effect pools) are left out, so a cosmetic change keeps the hash.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

/// A 64-bit FNV-1a accumulator.
class StateHasher {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001B3ull;
    }
  }
  void Add(uint64_t v) { Bytes(&v, sizeof v); }
  void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
  void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Add(bool v) { Add(uint64_t{v ? 1u : 0u}); }
  void Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(uint64_t{bits});
  }
  void Add(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(bits);
  }
  void Add(std::string_view text) {
    Add(uint64_t{text.size()});
    Bytes(text.data(), text.size());
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

/// A component whose state a match's outcome depends on (health, timers, counters, stored values).
class IStateHashed {
 public:
  virtual ~IStateHashed() = default;
  virtual void HashState(StateHasher& h) const = 0;
};

/// A component whose object's subtree is looks only: it stays out of the state hash.
class ILooksOnly {
 public:
  virtual ~ILooksOnly() = default;
};

}  // namespace engine
