#pragma once
// Editor tables kept as JSON arrays of rows under data/tables/. A row type provides
// `void from_data(const engine::DataReader&, Row&)`; every missing or mistyped key is reported with
// its file and key and keeps the row's default.
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EditorData.h"

namespace zonehold {

/// Reads an enumeration stored as its number.
template <class E>
bool GetEnum(const engine::DataReader& r, const char* key, E& out, bool required = true) {
  std::underlying_type_t<E> n = static_cast<std::underlying_type_t<E>>(out);
  if (!r.Get(key, n, required)) return false;
  out = static_cast<E>(n);
  return true;
}

/// The rows of data/<relative> of a world's editor data, in file order; empty (reported there) when
/// the file is missing or not an array.
template <class Row>
std::vector<Row> LoadTableFile(engine::EditorData& data, const std::string& relative) {
  std::vector<Row> rows;
  auto json = data.Load(relative);
  if (!json) return rows;
  engine::DataReader r = data.Reader(*json, relative);
  if (!json->is_array()) {
    r.Report("", "is not an array of rows");
    return rows;
  }
  rows.resize(r.Size());
  for (size_t i = 0; i < rows.size(); ++i) from_data(r.At(i), rows[i]);
  return rows;
}

/// The rows by key (`key(row)`, an integer); a key given twice throws std::logic_error naming
/// `what` and the key, since two rows of one key are an authoring fault.
template <class Row, class KeyOf>
std::map<int, Row> IndexRows(const std::vector<Row>& rows, KeyOf key, const std::string& what) {
  std::map<int, Row> index;
  for (const Row& row : rows)
    if (!index.emplace(key(row), row).second)
      throw std::logic_error(what + ": two rows have the key " + std::to_string(key(row)));
  return index;
}

}  // namespace zonehold
