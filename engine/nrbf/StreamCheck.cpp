#include "engine/nrbf/StreamCheck.h"

#include <algorithm>
#include <array>

#include "engine/core/StateHash.h"

namespace engine::nrbf {
namespace {

// The tag ends the file; its last byte is not the end record's 11, so no unchecked stream ends so.
constexpr std::array<uint8_t, 4> kTag = {'Z', 'H', 'c', '1'};

uint64_t HashOf(std::span<const uint8_t> stream) {
  StateHasher h;  // 64-bit FNV-1a: a change of any one byte always changes it
  h.Bytes(stream.data(), stream.size());
  return h.Value();
}

}  // namespace

void AppendStreamCheck(std::vector<uint8_t>& stream) {
  const uint64_t hash = HashOf(stream);
  for (int i = 0; i < 8; ++i) stream.push_back(static_cast<uint8_t>(hash >> (8 * i)));
  stream.insert(stream.end(), kTag.begin(), kTag.end());
}

CheckedStream SplitStreamCheck(std::span<const uint8_t> bytes) {
  if (bytes.size() < kStreamCheckBytes || !std::equal(kTag.begin(), kTag.end(), bytes.end() - kTag.size()))
    return {bytes, CheckedStream::Check::None};
  std::span<const uint8_t> stream = bytes.first(bytes.size() - kStreamCheckBytes);
  uint64_t stored = 0;
  for (int i = 0; i < 8; ++i) stored |= uint64_t{bytes[stream.size() + static_cast<size_t>(i)]} << (8 * i);
  return {stream, stored == HashOf(stream) ? CheckedStream::Check::Holds : CheckedStream::Check::Broken};
}

}  // namespace engine::nrbf
