/*
 * Matches a stream piece by piece against the one layout it accepts, moving a single cursor
 * forward; the first mismatch returns false without rewinding, so a reader that has failed cannot
 * be resumed. Begin checks everything before the records and fixes the library id, the first
 * record's id and the count. The caller then runs BeginRecord for each record, followed by Take
 * and Enum in member order, and Finish at the end. Metadata compares declared types with expected
 * ones, and NewId keeps ids rising across all these steps.
 */
#include "engine/nrbf/ListReader.h"

#include <algorithm>

#include "engine/nrbf/Records.h"
#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

// Only views are kept: the bytes, `type` and the elements of `enums` must outlive the reader.
ListReader::ListReader(std::span<const uint8_t> in, const ClassType& type, std::span<const ClassType> enums)
    : in_(in), type_(type), enums_(enums) {}

bool ListReader::ReadText(std::string_view& s) {
  uint32_t n = 0;
  for (int shift = 0;; shift += 7) {
    uint8_t b;
    // Five bytes at shifts 0 to 28 are the most a 32-bit length can need; a sixth would shift past
    // the integer's width.
    if (shift > 28 || !Byte(b)) return false;
    n |= uint32_t{b & 0x7Fu} << shift;
    if (!(b & 0x80)) break;
  }
  if (n > 0x7FFFFFFF || n > Left()) return false;
  s = std::string_view(reinterpret_cast<const char*>(in_.data() + p_), n);
  p_ += n;
  return true;
}

// A class record's metadata after its kind and id: exactly the members of `t`, in its library
// (none for the runtime's own types); the one library of the stream is the record's.
bool ListReader::Metadata(const ClassType& t) {
  if (!ExpectText(t.name) || !ExpectI32(static_cast<int32_t>(t.members.size()))) return false;
  for (const Member& m : t.members)
    if (!ExpectText(m.name)) return false;
  // The stream groups all names, then all kind bytes, then the details some kinds need, hence
  // three passes.
  for (const Member& m : t.members)
    if (!Expect(static_cast<uint8_t>(m.type.kind))) return false;
  for (const Member& m : t.members) {
    switch (m.type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!Expect(static_cast<uint8_t>(m.type.primitive))) return false;
        break;
      case BinaryType::SystemClass:
        if (!ExpectText(m.type.className)) return false;
        break;
      case BinaryType::Class:
        // Only one library id is known here, so a member type from another library cannot be
        // matched.
        if (m.type.library != type_.library || !ExpectText(m.type.className) || !ExpectI32(library_))
          return false;
        break;
      default: break;
    }
  }
  return t.library.empty() || ExpectI32(library_);
}

bool ListReader::Begin(uint32_t& count) {
  int32_t root, headerId, items, size, version, length;
  if (!Expect(0) || !Fixed(root) || !Fixed(headerId) || !ExpectI32(1) || !ExpectI32(0)) return false;
  if (!Expect(12) || !Fixed(library_) || !ExpectText(LibraryDisplayName(type_.library))) return false;

  // The list: its items array, its size and its version.
  if (!Expect(4) || !ExpectI32(root) || !NewId(root) || !Metadata(ListType(type_.name, type_.library))) return false;
  if (!Expect(9) || !Fixed(items) || !NewId(items) || !Fixed(size) || !Fixed(version)) return false;

  // The items array: references to the records, numbered one after another, then nulls.
  if (!Expect(7) || !ExpectI32(items) || !Expect(0) || !ExpectI32(1) || !Fixed(length) || length < 0) return false;
  if (!Expect(static_cast<uint8_t>(BinaryType::Class)) || !ExpectText(type_.name) || !ExpectI32(library_))
    return false;
  const auto n = static_cast<uint32_t>(length);
  // A capacity of 8 holding 5 records arrives as five references and, say, one run of 3 nulls,
  // ending with refs 5 and nulls 3.
  uint32_t refs = 0, nulls = 0;
  while (refs + nulls < n) {
    uint8_t k;
    if (!Byte(k)) return false;
    if (k == 9 && nulls == 0) {
      int32_t id;
      if (!Fixed(id)) return false;
      if (refs == 0) firstRecord_ = id;
      // With a first id of 4 the third reference must be 6; the sum is 64-bit so that it cannot
      // overflow.
      if (int64_t{id} != int64_t{firstRecord_} + refs || !NewId(id)) return false;
      ++refs;
    } else if (k == 10) {
      ++nulls;
    } else if (k == 13 || k == 14) {
      uint32_t run;
      if (k == 13) {
        uint8_t r;
        if (!Byte(r)) return false;
        run = r;
      } else {
        int32_t r;
        if (!Fixed(r) || r < 0) return false;
        run = static_cast<uint32_t>(r);
      }
      // The loop condition keeps refs + nulls below n, so this subtraction cannot wrap.
      if (run == 0 || run > n - refs - nulls) return false;
      nulls += run;
    } else {
      return false;
    }
  }
  if (size < 0 || static_cast<uint32_t>(size) != refs) return false;
  count = count_ = refs;
  return true;
}

bool ListReader::BeginRecord() {
  if (read_ == count_) return false;
  // The id needs no NewId here, as Begin passed it through when it read the reference.
  const int64_t id = int64_t{firstRecord_} + read_++;
  if (recordMetadata_ != 0) {
    if (Left() < 9 || in_[p_] != 1) return false;
    int32_t got, meta;
    std::memcpy(&got, in_.data() + p_ + 1, 4);
    std::memcpy(&meta, in_.data() + p_ + 5, 4);
    p_ += 9;
    return got == id && meta == recordMetadata_;
  }
  if (!Expect(5) || !ExpectI32(static_cast<int32_t>(id)) || !Metadata(type_)) return false;
  // Ids accepted by NewId start at 1, which leaves 0 free to mean that no record has carried the
  // metadata yet.
  recordMetadata_ = static_cast<int32_t>(id);
  return true;
}

bool ListReader::EnumMetadata(EnumSlots::Type& e) {
  int32_t id;
  // Enum ids are negative but share the rising counter by magnitude: after -9, the next new id
  // must be at least 10.
  if (e.metadata != 0 || !Expect(5) || !Fixed(id) || id >= 0 || !NewId(-int64_t{id}) || !Metadata(*e.type))
    return false;
  e.metadata = id;
  return true;
}

bool ListReader::StringRecord(std::string_view& s) {
  int32_t id;
  // A text that is not well-formed UTF-8 is the general reader's to refuse, saying where.
  if (!Fixed(id) || !NewId(id) || !ReadText(s) || !IsValidUtf8(s)) return false;
  // NewId makes each id larger than the last, so appending keeps texts_ sorted for the binary
  // search in StringReference.
  texts_.push_back({id, s});
  return true;
}

bool ListReader::StringReference(std::string_view& s) {
  int32_t id;
  if (!Fixed(id)) return false;
  auto it = std::lower_bound(texts_.begin(), texts_.end(), id, [](const Text& t, int32_t i) { return t.id < i; });
  if (it == texts_.end() || it->id != id) return false;
  s = it->text;
  return true;
}

bool ListReader::Take(std::string& v) {
  uint8_t k;
  std::string_view s;
  if (!Byte(k)) return false;
  if (k == 10) {
    v.clear();
    return true;
  }
  if (!(k == 6 ? StringRecord(s) : k == 9 && StringReference(s))) return false;
  v.assign(s);
  return true;
}

bool ListReader::Take(Boxed& v) {
  uint8_t k;
  if (!Byte(k)) return false;
  switch (k) {
    case 10: v = std::monostate{}; return true;
    case 6:
    case 9: {
      std::string_view s;
      if (!(k == 6 ? StringRecord(s) : StringReference(s))) return false;
      v = std::string(s);
      return true;
    }
    case 8: {
      uint8_t code;
      if (!Byte(code)) return false;
      switch (static_cast<PrimitiveType>(code)) {
        // The alternative is set before its bytes are read, so `v` has already changed if the read
        // fails.
        case PrimitiveType::Int32: return Fixed(v.emplace<int32_t>());
        case PrimitiveType::Boolean: return Take(v.emplace<bool>());
        case PrimitiveType::Single: return Fixed(v.emplace<float>());
        case PrimitiveType::Int64: return Fixed(v.emplace<int64_t>());
        default: return false;  // kinds a store does not keep: the general reader decides
      }
    }
    default: return false;
  }
}

bool ListReader::Finish() { return read_ == count_ && Expect(11) && Left() == 0; }

}  // namespace engine::nrbf
