#pragma once
// Writes the stream of a list of records straight from the records, without building a Document
// first: the bytes are the ones Write gives for the same list (the runtime formatter's ids, order
// and shared metadata), in a fraction of the time. The list record, its library and its items
// array come first; then every record in turn, its enums written inside it as small structs.
//
//   ListWriter w(out, type, enums, count, capacity);
//   for (each record) { w.BeginRecord(); w.Put(int32 member); w.Enum(0, value); ... }
//   w.Finish();
//
// The members must come in the order of `type`'s members, each with the kind it declares: the
// record shape sees to that.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/Document.h"
#include "engine/nrbf/EnumSlots.h"

namespace engine::nrbf {

class ListWriter {
 public:
  /// True when a list of `type` can be written this way: a class (not a struct) of a named library.
  static bool Handles(const ClassType& type) { return !type.valueType && !type.library.empty(); }

  /// Starts the stream in `out` (appended) of a list of `count` records of `type`, whose enum
  /// members are recorded as `enums` (one per enum member, in member order), in an items array of
  /// `capacity` (at least `count`).
  ListWriter(std::vector<uint8_t>& out, const ClassType& type, std::span<const ClassType> enums, uint32_t count,
             uint32_t capacity);

  /// The head of the next record (its metadata the first time).
  void BeginRecord();
  void Put(bool v) { out_.U8(v ? 1 : 0); }
  void Put(int16_t v) { out_.Bytes(static_cast<uint16_t>(v), 2); }
  void Put(int32_t v) { out_.I32(v); }
  void Put(int64_t v) { out_.Bytes(static_cast<uint64_t>(v), 8); }
  void Put(float v) { out_.Bytes(std::bit_cast<uint32_t>(v), 4); }
  void Put(double v) { out_.Bytes(std::bit_cast<uint64_t>(v), 8); }
  void Put(const std::string& v) { String(v); }
  void Put(const Boxed& v);
  /// The enum member recorded as `enums[index]`, holding `value`.
  void Enum(size_t index, int32_t value) {
    EnumSlots::Type& e = enums_.For(index);
    int32_t id = -(next_++);
    if (e.metadata != 0) {
      out_.Head(1, id);
      out_.I32(e.metadata);
    } else {
      Metadata(*e.type, id);
      e.metadata = id;
    }
    out_.I32(value);
  }
  /// Ends the stream; the records written must number `count`.
  void Finish();
  /// Leaves `out` as it was before (after a failure half-way).
  void Abandon() { out_.Abandon(); }

 private:
  void String(std::string_view s);
  /// A class record of `t` with its metadata, under the id `id`.
  void Metadata(const ClassType& t, int32_t id);

  ByteWriter out_;
  const ClassType& type_;
  EnumSlots enums_;
  uint32_t count_, written_ = 0;
  int32_t library_ = 0, firstRecord_ = 0, recordMetadata_ = 0, next_ = 1;
  // The formatter's string look-up: the text looked up last is answered without a number.
  bool prevIsString_ = false;
  std::string_view prevText_;
  int32_t prevId_ = 0;
  std::unordered_map<std::string_view, int32_t> stringIds_;
  std::deque<std::string> repaired_;  // texts that were not well-formed, as written
};

}  // namespace engine::nrbf
