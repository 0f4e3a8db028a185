#include "engine/nrbf/ListWriter.h"

#include "engine/nrbf/Records.h"
#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

// The ids follow the formatter: the list is 1, the library 2, the items array 3, the records
// 4.. in order (numbered when the array refers to them), then the enum structs and the strings
// draw from the same counter as they are written.
ListWriter::ListWriter(std::vector<uint8_t>& out, const ClassType& type, std::span<const ClassType> enums,
                       uint32_t count, uint32_t capacity)
    : out_(out, size_t{count} * (14 + 9 * type.members.size()) + 64 * type.members.size()),
      type_(type),
      enums_(enums),
      count_(count) {
  if (capacity < count) throw WriteError("a list's items array is smaller than the list");
  out_.U8(0);
  out_.I32(1);
  out_.I32(-1);
  out_.I32(1);
  out_.I32(0);
  const int32_t list = next_++;
  library_ = next_++;
  out_.Head(12, library_);
  out_.Text(LibraryDisplayName(type.library));
  out_.Head(4, list);  // a type of the runtime's own library
  out_.ClassMetadata(ListType(type.name, type.library), [this](const std::string&) { return library_; });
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
  out_.NullRun(capacity - count);
}

void ListWriter::BeginRecord() {
  if (written_ == count_) throw WriteError("more records than the list was started with");
  int32_t id = firstRecord_ + static_cast<int32_t>(written_++);
  if (recordMetadata_ != 0) {
    out_.Head(1, id);
    out_.I32(recordMetadata_);
    return;
  }
  Metadata(type_, id);
  recordMetadata_ = id;
}

void ListWriter::Metadata(const ClassType& t, int32_t id) {
  out_.Head(5, id);
  out_.ClassMetadata(t, [this](const std::string&) { return library_; });  // one library: ours
}

void ListWriter::String(std::string_view s) {
  if (!IsValidUtf8(s)) s = repaired_.emplace_back(RepairUtf8(s));  // what the stream holds is always UTF-8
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
