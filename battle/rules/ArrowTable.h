#pragma once
// The arrows' pool prototypes: one row per arrow kind (a tower's two arrows and an archer hero's),
// with the number of copies the pool prepares and the arrow's picture. The board's pooled pictures
// (a house's blast, the resource icons) are built the same way.
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "framework/pools/TypePool.h"

namespace zonehold {

struct ArrowTable {
  TypePool typePool = TypePool::not_;
  int countPool = 10;
  /// The arrow's picture, named by its character.
  std::string sprite;
  /// World units across.
  float size = 0.5f;
  /// An effect's kind (IsTimedEffect): seconds of real time a shown copy stays before it hands
  /// itself back.
  float timeHide = 1;

  /// data/tables/arrows.json.
  static std::vector<ArrowTable> LoadTables(engine::EditorData& data);
  /// The template of this row's arrow: "Arrow_<pool kind>".
  std::string TemplateName() const { return "Arrow_" + std::to_string(static_cast<int>(typePool)); }
  /// Registers one arrow template per row: a pool element of the row's kind and count, drawn as
  /// the row's picture `size` units across.
  static void RegisterTemplates(engine::Runtime& runtime, const std::vector<ArrowTable>& rows);
  /// Makes `root` a pool element of the row's kind and count, drawn as the row's picture; an
  /// effect's is a timed element of the row's `timeHide`.
  static void Build(engine::Object& root, const ArrowTable& row);
  /// Makes the rows' prototypes under a pool object (before the pool is created).
  static void AddPrototypes(engine::Object& pool, const std::vector<ArrowTable>& rows);
};
void from_data(const engine::DataReader& r, ArrowTable& t);

}  // namespace zonehold
