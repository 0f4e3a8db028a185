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

/// A table holds at most this many rows: a longer one is reported as one line and read as empty,
/// so a damaged file cannot make every check walk it for minutes.
inline constexpr size_t kMaxTableRows = 10000;
/// The ceiling of an amount a table gives (a price, a reward, cups, hit points, minutes).
inline constexpr double kMaxAmount = 1e6;
/// The ceiling of how many copies a pool prepares of one prototype.
inline constexpr double kMaxPoolCount = 256;

/// The rows of data/<relative> of a world's editor data, in file order; empty (reported there) when
/// the file is missing, not an array or longer than kMaxTableRows. Read once per world: later
/// calls return the same rows without reporting again.
template <class Row>
std::vector<Row> LoadTableFile(engine::EditorData& data, const std::string& relative) {
  return data.Table<std::vector<Row>>(relative, [&relative](engine::EditorData& d) {
    std::vector<Row> rows;
    auto json = d.Find(relative);
    if (!json) return rows;
    engine::DataReader r = d.Reader(*json, relative);
    if (!json->is_array()) {
      r.Report("", "is not an array of rows");
      return rows;
    }
    if (json->size() > kMaxTableRows) {
      r.Report("", "has " + std::to_string(json->size()) + " rows, more than " + std::to_string(kMaxTableRows));
      return rows;
    }
    rows.resize(r.Size());
    for (size_t i = 0; i < rows.size(); ++i) from_data(r.At(i), rows[i]);
    return rows;
  });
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
