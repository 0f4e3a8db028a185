#pragma once
// The file format of the stores that keep a list of records: the runtime's generic list of the
// record type, written field by field in the record's stored order. A record type R provides
// `static const engine::nrbf::RecordShape<R>& Shape()`; the shape's type name also names the file
// of a record saver ("CardSave" gives CardSave.bin).
#include <optional>
#include <span>
#include <vector>

#include "engine/nrbf/Records.h"
#include "framework/RotatingSaveFile.h"

namespace zonehold {

/// Throws engine::nrbf::ReadError when `doc` records the type of `ours` with other members than
/// ours: other names, another order, or other declared kinds.
void RequireExactLayout(const engine::nrbf::Document& doc, const engine::nrbf::ClassType& ours);

/// Reads and writes a list of R. A stream that is not exactly a list of R (another root type,
/// another record type, a record of R's name with another member layout, a member of the wrong
/// kind) is unreadable.
template <class R>
SaveCodec<std::vector<R>> RecordListCodec() {
  return {[](const std::vector<R>& list) { return engine::nrbf::WriteList(R::Shape(), list); },
          [](std::span<const uint8_t> bytes) -> std::optional<std::vector<R>> {
            engine::nrbf::Document doc = engine::nrbf::Read(bytes);
            RequireExactLayout(doc, R::Shape().Type());
            return engine::nrbf::TakeList(doc, R::Shape());
          }};
}

/// A starting record given in editor data: the JSON object at `key` of `r`, over `into`'s values
/// (members it lacks keep them; mistyped ones are reported).
template <class R>
void ReadRecord(const engine::DataReader& r, const char* key, R& into) {
  if (!r.Has(key)) return;
  const nlohmann::json& given = r.Json()[key];
  if (!given.is_object()) {
    r.Report(key, "is not an object");
    return;
  }
  nlohmann::json merged = R::Shape().ToJson(into);
  for (auto& [k, v] : given.items()) merged[k] = v;
  into = R::Shape().FromJson(merged, &engine::DataReport::Global(), r.FileName());
}

}  // namespace zonehold
