#pragma once
// Reads a list of records straight into the records, for streams spelt the way ListWriter (and
// the runtime's formatter) spells a list: the list record, its items array of references followed
// by nulls, then each record in the order it is referred to, with the record type's exact members.
// Any other spelling, and anything damaged, makes it answer "not mine" (false) without judging the
// stream: the caller then hands the stream to the general reader, which reads every spelling and
// says what is wrong with a damaged one. So a stream this reader takes is one the general reader
// takes too, with the same records.
//
// Bounded like the general reader: every count is weighed against the bytes left, and it keeps
// nothing but the strings' places in the stream.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Document.h"
#include "engine/nrbf/EnumSlots.h"

namespace engine::nrbf {

class ListReader {
 public:
  /// A reader of a list of `type`, whose enum members are recorded as `enums` (one per enum member,
  /// in member order).
  ListReader(std::span<const uint8_t> in, const ClassType& type, std::span<const ClassType> enums);

  /// Reads up to the first record; `count` is the number of records that follow.
  bool Begin(uint32_t& count);
  /// The head of the next record.
  bool BeginRecord();
  bool Take(bool& v) {
    if (Left() < 1 || in_[p_] > 1) return false;
    v = in_[p_++] != 0;
    return true;
  }
  bool Take(int16_t& v) { return Fixed(v); }
  bool Take(int32_t& v) { return Fixed(v); }
  bool Take(int64_t& v) { return Fixed(v); }
  bool Take(float& v) { return Fixed(v); }
  bool Take(double& v) { return Fixed(v); }
  /// A string member; a null one reads as the empty text.
  bool Take(std::string& v);
  bool Take(Boxed& v);
  /// The enum member recorded as `enums[index]`.
  bool Enum(size_t index, int64_t& value) {
    EnumSlots::Type& e = enums_.For(index);
    int32_t id, meta, v;
    if (Left() >= 13 && in_[p_] == 1) {
      std::memcpy(&id, in_.data() + p_ + 1, 4);
      std::memcpy(&meta, in_.data() + p_ + 5, 4);
      if (meta != e.metadata || e.metadata == 0 || !NewId(-static_cast<int64_t>(id))) return false;
      p_ += 9;
    } else if (!EnumMetadata(e)) {
      return false;
    }
    if (!Fixed(v)) return false;
    value = v;
    return true;
  }
  /// The end of the stream, right after the last record.
  bool Finish();

 private:
  struct Text {
    int32_t id;
    std::string_view text;
  };

  size_t Left() const { return in_.size() - p_; }
  template <class V>
  bool Fixed(V& v) {
    if (Left() < sizeof(V)) return false;
    std::memcpy(&v, in_.data() + p_, sizeof(V));
    p_ += sizeof(V);
    return true;
  }
  bool Byte(uint8_t& b) { return Fixed(b); }
  bool Expect(uint8_t b) {
    uint8_t got;
    return Byte(got) && got == b;
  }
  bool ExpectI32(int32_t v) {
    int32_t got;
    return Fixed(got) && got == v;
  }
  bool ReadText(std::string_view& s);
  bool ExpectText(std::string_view s) {
    std::string_view got;
    return ReadText(got) && got == s;
  }
  bool Metadata(const ClassType& t);
  bool EnumMetadata(EnumSlots::Type& e);
  bool StringRecord(std::string_view& s);
  bool StringReference(std::string_view& s);
  /// A record id first seen here: ids grow through the stream, so none is used twice.
  bool NewId(int64_t magnitude) {
    if (magnitude < next_) return false;
    next_ = magnitude + 1;
    return true;
  }

  std::span<const uint8_t> in_;
  size_t p_ = 0;
  const ClassType& type_;
  EnumSlots enums_;
  int32_t library_ = 0, firstRecord_ = 0, recordMetadata_ = 0;
  uint32_t count_ = 0, read_ = 0;
  int64_t next_ = 1;
  std::vector<Text> texts_;  // strings met so far, in the order of their ids
};

}  // namespace engine::nrbf
