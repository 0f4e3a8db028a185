#pragma once
// The arena's object templates, from data/templates: the four heroes (heroes.json), the cell's
// land piece, the pooled effects of an opened cell, a blow and a death (arenaEffects.json), and
// the board (ArenaBoard.json: cells with their meshes, owners and opening order).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "framework/pools/TypePool.h"

namespace engine {
class EditorData;
class Object;
class Runtime;
}  // namespace engine

namespace zonehold {

class ArenaTemplates {
 public:
  static constexpr const char* kBoard = "ArenaBoard";
  static constexpr const char* kShop = "ArenaShop";
  /// The cell's land piece, which every cell is drawn with.
  static constexpr const char* kCellTemplate = "CellOne_Land";
  /// The kinds the arena's templates are sorted under (engine::Runtime::SetTemplateKind), which the
  /// data that names them is held to.
  static constexpr const char* kBoardKind = "arena board";

  /// Registers every arena template of the world's editor data (problems go to its report).
  static void Register(engine::Runtime& runtime);
  /// Builds a hero from its template data.
  static void BuildHero(engine::Object& root, const nlohmann::json& data);
  /// The arena's effect templates that are registered, and their prototypes under a pool.
  static std::vector<std::string> EffectNames(const engine::Runtime& runtime);
  static void AddEffectPrototypes(engine::Object& pool);
  /// The pool kinds of the arena's effects that AddEffectPrototypes gives a pool, from the world's
  /// editor data.
  static std::vector<TypePool> EffectKinds(engine::EditorData& data);
  /// Builds the shop's five buttons and the merge-button chooser, both merge buttons active.
  static void BuildShop(engine::Object& root, const nlohmann::json& data);
  /// The corners of the board's cells about its centre, from the world's editor data (none when
  /// it has no cells).
  static std::optional<std::pair<engine::Vec2, engine::Vec2>> BoardCells(engine::EditorData& data);
  /// Builds the board's cells (children of `root`, with the arena marker on root).
  static void BuildBoard(engine::Object& root, const nlohmann::json& data);
};

}  // namespace zonehold
