#pragma once
// The file format of the stores that keep a list of records: the runtime's generic list of the
// record type, written field by field in the record's stored order. A record type R provides
// `static const engine::nrbf::RecordShape<R>& Shape()`; the shape's type name also names the file
// of a record saver ("CardSave" gives CardSave.bin).
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/nrbf/Records.h"
#include "engine/nrbf/StreamCheck.h"
#include "framework/saves/RotatingSaveFile.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

/// Throws engine::nrbf::ReadError when `doc` records the type of `ours` with other members than
/// ours: other names, another order, or other declared kinds.
void RequireExactLayout(const engine::nrbf::Document& doc, const engine::nrbf::ClassType& ours);

/// What a store file's check (a record file's, the main data's) finds wrong ("" when it matches, or
/// the file carries none).
std::string StoreFileCheckFault(std::span<const uint8_t> bytes);

/// Reads and writes a list of R. A stream that is not exactly a list of R (another root type,
/// another record type, a record of R's name with another member layout, a member of the wrong
/// kind) is unreadable. The file carries a check of its content after the stream's end record
/// (engine/nrbf/StreamCheck.h), so a flipped bit anywhere damages the copy; a file without one
/// (an earlier build's, or the runtime's own) reads as it stands.
template <class R>
SaveCodec<std::vector<R>> RecordListCodec() {
  return {[](const std::vector<R>& list) {
            std::vector<uint8_t> bytes = engine::nrbf::WriteList(R::Shape(), list);
            engine::nrbf::AppendStreamCheck(bytes);
            return bytes;
          },
          [](std::span<const uint8_t> file) -> std::optional<std::vector<R>> {
            std::span<const uint8_t> bytes = engine::nrbf::SplitStreamCheck(file).stream;
            std::vector<R> list;
            if (engine::nrbf::TryReadList(R::Shape(), bytes, list)) return list;  // our own spelling, exact layout
            engine::nrbf::Document doc = engine::nrbf::Read(bytes);
            RequireExactLayout(doc, R::Shape().Type());
            for (const engine::nrbf::ClassType& e : R::Shape().Enums()) RequireExactLayout(doc, e);
            return engine::nrbf::TakeList(doc, R::Shape());
          },
          StoreFileCheckFault};
}

/// A starting record given in editor data: the JSON object at `key` of `r`, over `into`'s values
/// (members it lacks keep them; mistyped ones are reported).
template <class R>
void ReadRecord(const engine::DataReader& r, const char* key, R& into) {
  const nlohmann::json* member = r.Member(key);
  if (!member) return;
  const nlohmann::json& given = *member;
  if (!given.is_object()) {
    r.Report(key, "is not an object");
    return;
  }
  nlohmann::json merged = R::Shape().ToJson(into);
  for (auto& [k, v] : given.items()) merged[k] = v;
  into = R::Shape().FromJson(merged, &r.report(), r.FileName());
}

/// A row's key and starting record from editor data: the key at `keyKey` (an enumeration or an
/// integer), given to the starting record's key member `recordKey`, then the record at
/// `recordJsonKey` over it (so a row's starting record takes the row's key unless it names one).
template <class K, class R>
void ReadKeyAndBegin(const engine::DataReader& r, const char* keyKey, K& key, const char* recordJsonKey, R& begin,
                     K R::*recordKey) {
  r.Get(keyKey, key);
  begin.*recordKey = key;
  ReadRecord(r, recordJsonKey, begin);
}

/// How many records of each key (as a number) a store can use: one per editor row of that key.
using KeyCounts = std::map<long long, int>;

/// Names the records of `list` a store cannot use: one whose key `allowed` does not list (a kind
/// without a row), or one more of a key than `allowed` gives. "" when every record is usable.
template <class Record, class KeyOf>
std::string UnusableRecords(const std::vector<Record>& list, const KeyCounts& allowed, KeyOf key,
                            std::string_view keyName) {
  KeyCounts seen;
  std::string first;
  int more = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    long long k = static_cast<long long>(key(list[i]));
    auto it = allowed.find(k);
    std::string why;
    if (it == allowed.end())
      why = "record " + std::to_string(i) + " has " + std::string(keyName) + " " + std::to_string(k) + ", which the store does not know";
    else if (++seen[k] > it->second)
      why = "record " + std::to_string(i) + " repeats " + std::string(keyName) + " " + std::to_string(k);
    if (why.empty()) continue;
    if (first.empty()) first = std::move(why);
    else ++more;
  }
  if (more > 0) first += " (and " + std::to_string(more) + " more)";
  return first;
}

/// A stored field and the inclusive range of the values the game writes into it.
struct FieldRange {
  const char* name;
  long long value, lo, hi;
};
/// "<name> <value> lies outside <lo> to <hi>" when the field is out of its range; "" when not.
std::string OutOfRange(const FieldRange& field);
/// `value` brought to the nearest end of [lo, hi].
template <class N>
void ClampField(N& value, long long lo, long long hi) {
  if (value < lo) value = static_cast<N>(lo);
  else if (value > hi) value = static_cast<N>(hi);
}

/// The first record of `list` whose `fault(record)` names something, as "record <i>, <fault>",
/// with the number of further faulty records; "" when none.
template <class Record, class Fault>
std::string FaultyRecords(const std::vector<Record>& list, Fault fault) {
  std::string first;
  int more = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string why = fault(list[i]);
    if (why.empty()) continue;
    if (first.empty()) first = "record " + std::to_string(i) + ", " + why;
    else ++more;
  }
  if (more > 0) first += " (and " + std::to_string(more) + " more)";
  return first;
}

/// Drops each record UnusableRecords names, alone; the rest are kept in their order.
template <class Record, class KeyOf>
void DropUnusableRecords(std::vector<Record>& list, const KeyCounts& allowed, KeyOf key) {
  KeyCounts seen;
  std::erase_if(list, [&](const Record& r) {
    long long k = static_cast<long long>(key(r));
    auto it = allowed.find(k);
    return it == allowed.end() || ++seen[k] > it->second;
  });
}

/// After a load: for each row whose key no record of `list` has, appends the row's starting record
/// (`begin(row)`), so that a row added after the file was written has its record.
template <class Record, class Row, class RowKey, class RecordKey, class Begin>
void AddMissingRecords(std::vector<Record>& list, const std::vector<Row>& rows, RowKey rowKey, RecordKey recordKey,
                       Begin begin, std::string_view store) {
  for (const Row& row : rows) {
    auto key = rowKey(row);
    bool found = false;
    for (const Record& rec : list) found = found || recordKey(rec) == key;
    if (found) continue;
    engine::Log::Info("{}: key {} has no stored record; it starts from its starting record", store,
                      static_cast<long long>(key));
    list.push_back(begin(row));
  }
}

}  // namespace zonehold
