#pragma once
// The arrows' pool prototypes: one row per arrow kind (a tower's two arrows and an archer hero's),
// with the number of copies the pool prepares and the arrow's picture.
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "framework/TypePool.h"

namespace zonehold {

struct ArrowTable {
  TypePool typePool = TypePool::not_;
  int countPool = 10;
  /// The arrow's picture, named by its character.
  std::string sprite;
  /// World units across.
  float size = 0.5f;

  /// data/tables/arrows.json.
  static std::vector<ArrowTable> LoadTables();
};
void from_data(const engine::DataReader& r, ArrowTable& t);

}  // namespace zonehold
