/*
 * Turns the main data table into the bytes of its save file and back, and bundles both directions
 * with the file check as a codec. Values pass through unjudged: a pair with a wrong check code
 * still enters the table, and DataMain deals with it on reading.
 */
#include "framework/saves/DataMainFile.h"

#include <type_traits>

#include "engine/nrbf/Records.h"
#include "engine/nrbf/StreamCheck.h"
#include "framework/saves/RecordFile.h"

namespace zonehold {

static_assert(std::is_same_v<BoxedValue, engine::nrbf::Boxed>, "the store boxes values as the serializer does");

namespace {
// Writing, the layout check and reading all use this name, so files saved under another one would
// no longer match.
constexpr const char* kKeyEnum = "DataMainPeremen";
}  // namespace

const engine::nrbf::RecordShape<DataMainStored>& DataMainStored::Shape() {
  static const auto shape = engine::nrbf::RecordShape<DataMainStored>("DataMainManager+ST", true)
                                .Field("v", &DataMainStored::v)
                                .Field("s", &DataMainStored::s);
  return shape;
}

std::vector<uint8_t> WriteDataMainFile(const DataMainTable& table) {
  std::vector<std::pair<DataMainPeremen, DataMainStored>> entries(table.begin(), table.end());
  std::vector<uint8_t> bytes =
      engine::nrbf::WriteDictionary<DataMainPeremen, DataMainStored>(kKeyEnum, DataMainStored::Shape(), entries);
  // Has to come last, since the check covers the finished stream.
  engine::nrbf::AppendStreamCheck(bytes);
  return bytes;
}

std::optional<DataMainTable> ReadDataMainFile(std::span<const uint8_t> file) {
  std::span<const uint8_t> bytes = engine::nrbf::SplitStreamCheck(file).stream;
  engine::nrbf::Document doc = engine::nrbf::Read(bytes);
  // Both layouts are required before any entry is taken from the document.
  RequireExactLayout(doc, DataMainStored::Shape().Type());
  RequireExactLayout(doc, engine::nrbf::EnumType(kKeyEnum));
  auto entries = engine::nrbf::TakeDictionary<DataMainPeremen, DataMainStored>(doc, kKeyEnum, DataMainStored::Shape());
  DataMainTable table;
  for (auto& [key, stored] : entries) table.emplace(key, std::move(stored));
  return table;
}

SaveCodec<DataMainTable> DataMainFileCodec() { return {WriteDataMainFile, ReadDataMainFile, StoreFileCheckFault}; }

}  // namespace zonehold
