#pragma once
// The byte end of writing a save stream: a cursor into a buffer that is grown ahead of need and cut
// to what was written at the end. Values go out little-endian, strings with the format's 7-bit
// length prefix.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/nrbf/Document.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian and so must we be");

class ByteWriter {
 public:
  /// Appends to `out`, starting with room for about `expected` bytes.
  ByteWriter(std::vector<uint8_t>& out, size_t expected) : out_(out), start_(out.size()) {
    out_.resize(start_ + expected + 256);
    w_ = out_.data() + start_;
    end_ = out_.data() + out_.size();
  }

  /// Cuts the buffer to what was written.
  void Finish() { out_.resize(static_cast<size_t>(w_ - out_.data())); }
  /// Leaves the buffer as it was before this writer started (after a failed write).
  void Abandon() { out_.resize(start_); }

  void U8(uint8_t b) {
    Ensure(1);
    *w_++ = b;
  }
  void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }
  /// The low `n` bytes of `v` (n up to 8).
  void Bytes(uint64_t v, int n) {
    Ensure(8);
    std::memcpy(w_, &v, static_cast<size_t>(n));
    w_ += n;
  }
  /// One record head: a kind byte and an id (the commonest thing in a stream).
  void Head(uint8_t kind, int32_t id) {
    Ensure(8);
    *w_ = kind;
    std::memcpy(w_ + 1, &id, 4);
    w_ += 5;
  }
  /// `n` null elements of an array, as the shortest record the format has for them.
  void NullRun(uint32_t n) {
    if (n == 1) {
      U8(10);
    } else if (n > 1 && n < 256) {
      U8(13);
      U8(static_cast<uint8_t>(n));
    } else if (n >= 256) {
      Head(14, static_cast<int32_t>(n));
    }
  }
  /// The metadata of a class record after its head: name, members with their kinds and types,
  /// then the library (none for the runtime's own). `library(name)` gives a library's id.
  template <class LibraryId>
  void ClassMetadata(const ClassType& t, LibraryId&& library) {
    Text(t.name);
    I32(static_cast<int32_t>(t.members.size()));
    for (const Member& m : t.members) Text(m.name);
    for (const Member& m : t.members) U8(static_cast<uint8_t>(m.type.kind));
    for (const Member& m : t.members) TypeInfo(m.type, library);
    if (!t.library.empty()) I32(library(t.library));
  }
  /// What a declared type adds to its kind: the primitive, the class name, and for our classes
  /// the library's id.
  template <class LibraryId>
  void TypeInfo(const MemberType& t, LibraryId&& library) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: Text(t.className); break;
      case BinaryType::Class:
        Text(t.className);
        I32(library(t.library));
        break;
      default: break;
    }
  }
  void Text(std::string_view s) {
    if (s.size() > 0x7FFFFFFF) throw WriteError("a string is too long for the format");
    Ensure(5 + s.size());
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      *w_++ = n ? (b | 0x80) : b;
    } while (n);
    if (!s.empty()) std::memcpy(w_, s.data(), s.size());
    w_ += s.size();
  }

 private:
  void Ensure(size_t n) {
    if (static_cast<size_t>(end_ - w_) < n) Grow(n);
  }
  void Grow(size_t n) {
    size_t used = static_cast<size_t>(w_ - out_.data());
    out_.resize(std::max(out_.size() * 2, used + n + 256));
    w_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }

  std::vector<uint8_t>& out_;
  size_t start_;
  uint8_t* w_ = nullptr;
  uint8_t* end_ = nullptr;
};

}  // namespace engine::nrbf
