#pragma once
// A check of a stream's content kept after its end record: the 64-bit FNV-1a hash of every byte of
// the stream, then a tag, 12 bytes in all. The runtime's formatter stops reading at the end record
// and never looks past it, so a checked file still reads there as it stands; our reader finds the
// tag at the file's very end (where an unchecked stream has its end record, byte 11), hands on the
// stream before it and tells whether the hash still matches. Any one flipped bit of a checked file
// is seen: in the stream or the hash it breaks the match, in the tag it leaves bytes after the end
// record, which no reader takes.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::nrbf {

/// The bytes a check adds after the stream.
inline constexpr size_t kStreamCheckBytes = 12;

/// Appends the check of `stream` (a whole stream, from its header to its end record).
void AppendStreamCheck(std::vector<uint8_t>& stream);

/// What a file holds: its stream, and the check after it.
struct CheckedStream {
  enum class Check : uint8_t {
    None,    ///< the file carries no check (an earlier build's, or one the runtime wrote)
    Holds,   ///< the check matches the stream
    Broken,  ///< the check does not match: the file changed since it was written
  };
  std::span<const uint8_t> stream;  ///< the bytes without the check
  Check check = Check::None;
};

/// Splits `bytes` into the stream and its check.
CheckedStream SplitStreamCheck(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
