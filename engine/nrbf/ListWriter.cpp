#include "engine/nrbf/ListWriter.h"

#include "engine/nrbf/Records.h"

#include <string>

namespace engine::nrbf {
namespace {

void TypeInfo(ByteWriter& out, const MemberType& t, int32_t library) {
  switch (t.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: out.U8(static_cast<uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: out.Text(t.className); break;
    case BinaryType::Class:
      out.Text(t.className);
      out.I32(library);
      break;
    default: break;
  }
}

// A class record's metadata (kind 5: members with their types, in a library).
void Metadata(ByteWriter& out, const ClassType& t, int32_t id, int32_t library) {
  out.Head(5, id);
  out.Text(t.name);
  out.I32(static_cast<int32_t>(t.members.size()));
  for (const Member& m : t.members) out.Text(m.name);
  for (const Member& m : t.members) out.U8(static_cast<uint8_t>(m.type.kind));
  for (const Member& m : t.members) TypeInfo(out, m.type, library);
  out.I32(library);
}

}  // namespace

// The ids follow the formatter: the list is 1, the library 2, the items array 3, the records
// 4.. in order (numbered when the array refers to them), then the enum structs and the strings
// draw from the same counter as they are written.
ListWriter::ListWriter(std::vector<uint8_t>& out, const ClassType& type, std::span<const ClassType> enums,
                       uint32_t count, uint32_t capacity)
    : out_(out, size_t{count} * (14 + 9 * type.members.size()) + 64 * type.members.size()),
      type_(type),
      count_(count) {
  if (capacity < count) throw WriteError("a list's items array is smaller than the list");
  for (const ClassType& e : enums) {
    uint32_t k = 0;
    while (k < enumTypes_.size() && !(*enumTypes_[k].type == e)) ++k;
    if (k == enumTypes_.size()) enumTypes_.push_back({&e, 0});
    enumOf_.push_back(k);
  }
  out_.U8(0);
  out_.I32(1);
  out_.I32(-1);
  out_.I32(1);
  out_.I32(0);
  const int32_t list = next_++;
  library_ = next_++;
  out_.Head(12, library_);
  out_.Text(LibraryDisplayName(type.library));
  ClassType listType = ListType(type.name, type.library);
  out_.Head(4, list);
  out_.Text(listType.name);
  out_.I32(3);
  for (const Member& m : listType.members) out_.Text(m.name);
  out_.U8(static_cast<uint8_t>(BinaryType::Class));
  out_.U8(static_cast<uint8_t>(BinaryType::Primitive));
  out_.U8(static_cast<uint8_t>(BinaryType::Primitive));
  out_.Text(listType.members[0].type.className);
  out_.I32(library_);
  out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
  out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
  const int32_t items = next_++;
  out_.Head(9, items);
  out_.I32(static_cast<int32_t>(count));
  out_.I32(static_cast<int32_t>(count));  // _version: one change per addition

  out_.Head(7, items);
  out_.U8(0);  // a single-dimensional array
  out_.I32(1);
  out_.I32(static_cast<int32_t>(capacity));
  out_.U8(static_cast<uint8_t>(BinaryType::Class));
  out_.Text(type.name);
  out_.I32(library_);
  firstRecord_ = next_;
  for (uint32_t i = 0; i < count; ++i) out_.Head(9, next_++);
  uint32_t nulls = capacity - count;
  if (nulls == 1) {
    out_.U8(10);
  } else if (nulls > 1 && nulls < 256) {
    out_.U8(13);
    out_.U8(static_cast<uint8_t>(nulls));
  } else if (nulls >= 256) {
    out_.Head(14, static_cast<int32_t>(nulls));
  }
}

void ListWriter::BeginRecord() {
  if (written_ == count_) throw WriteError("more records than the list was started with");
  int32_t id = firstRecord_ + static_cast<int32_t>(written_++);
  if (recordMetadata_ != 0) {
    out_.Head(1, id);
    out_.I32(recordMetadata_);
    return;
  }
  Metadata(out_, type_, id, library_);
  recordMetadata_ = id;
}

void ListWriter::EnumMetadata(EnumType& e, int32_t id) {
  Metadata(out_, *e.type, id, library_);
  e.metadata = id;
}

void ListWriter::String(std::string_view s) {
  if (prevIsString_ && prevText_ == s) {
    out_.Head(9, prevId_);
    return;
  }
  auto [it, isNew] = stringIds_.try_emplace(s, next_);
  ++next_;  // a look-up of anything but the last thing takes a number, even for a known string
  prevIsString_ = true;
  prevText_ = s;
  prevId_ = it->second;
  if (isNew) {
    out_.Head(6, it->second);
    out_.Text(s);
  } else {
    out_.Head(9, it->second);
  }
}

void ListWriter::Put(const Boxed& v) {
  switch (v.index()) {
    case 1:
      out_.U8(8);
      out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
      Put(std::get<int32_t>(v));
      break;
    case 2:
      out_.U8(8);
      out_.U8(static_cast<uint8_t>(PrimitiveType::Boolean));
      Put(std::get<bool>(v));
      break;
    case 3: String(std::get<std::string>(v)); break;
    case 4:
      out_.U8(8);
      out_.U8(static_cast<uint8_t>(PrimitiveType::Single));
      Put(std::get<float>(v));
      break;
    case 5:
      out_.U8(8);
      out_.U8(static_cast<uint8_t>(PrimitiveType::Int64));
      Put(std::get<int64_t>(v));
      break;
    default: out_.U8(10); break;
  }
}

void ListWriter::Finish() {
  if (written_ != count_) throw WriteError("fewer records than the list was started with");
  out_.U8(11);
  out_.Finish();
}

}  // namespace engine::nrbf
