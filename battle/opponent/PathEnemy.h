#pragma once
// The opponent's path grid: a square grid over the battle map, laid once per match. A node is free
// when no forest, arena area or resource spot covers it; path lengths are flooded outward from the
// opponent's base, and every reached node remembers its predecessor toward the base, so a line can
// be traced from any spot back home.
//
// Node (i, j) lies at (TRF_min.x + step·i, TRF_min.y + step·j) and is coded i·1000 + j, so codes
// are unique only while the map has fewer than 1000 rows. Code 0 is node (0, 0) and also "no node"
// in the results of GetCode_fromPos.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Optional.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Physics2D;
}

namespace zonehold {

class GameSettingMM;

class PathEnemy : public AbstractBehaviour {
 public:
  /// The map's corners come from here (injected).
  GameSettingMM* gameSettingMM = nullptr;
  // Editor data: the node spacing in world units.
  float step = 1;
  float stepDiagonal = 1.414f;
  /// "Forest", "ZonaArena" and "Res".
  uint32_t layers_forPath = 0;

  std::unordered_set<int> hashSet_code;
  std::unordered_map<int, engine::Vec3> dict_code_pos;
  /// Path length from the start node.
  std::unordered_map<int, float> dict_disPL;
  /// Predecessor toward the start node; the start node maps to 0.
  std::unordered_map<int, int> dict_toCode;
  std::vector<int> list_codeUpdateNow, list_codeNEXT;

  /// The flood stops after this many waves at the latest.
  static constexpr int kMaxWaves = 10'000'000;
  /// A map of more rows (codes would repeat) or columns gets no grid (logged).
  static constexpr int kMaxColumns = 2000;
  /// The widest square searched around a position for a free node.
  static constexpr int kSearchRadius = 9;
  /// A position this many steps or more from the map's lower-left corner has no node.
  static constexpr float kFarSteps = 1e6f;

  void Inject(engine::Container& container) override;
  /// Lays the grid and floods it from the node of `posStart`. A start with no free node within
  /// kSearchRadius leaves the grid unflooded (logged); a step that is not a positive length is
  /// taken as 1, and a map of 1000 rows or kMaxColumns columns or more gets no grid (both logged).
  void Init_main(engine::Vec3 posStart);
  /// The free node at `pos` or, failing that, the first free one of the smallest square of
  /// half-size 1..9 around it (columns, then rows, ascending); 0 when there is none (also for a
  /// position kFarSteps or more away, or no number).
  int GetCode_fromPos(engine::Vec3 pos) const;
  /// The search of GetCode_fromPos on a grid of `step` from `lo`, with `isFree(i, j)` telling the
  /// free nodes: the code found, or 0. The data check asks it of a grid it lays from a map's file.
  static int NearestFreeCode(engine::Vec2 lo, float step, engine::Vec2 pos, const std::function<bool(int, int)>& isFree);
  /// Whether the grid of `step` over `lo`..`hi` that Init_main lays has a node GetCode_fromPos
  /// finds for `pos`, where `blocked(node, clearance)` says what covers a node (as the physics
  /// overlap of the forests, the arena area and the spots does in a match).
  static bool HasFreeNodeNear(engine::Vec2 lo, engine::Vec2 hi, float step, engine::Vec2 pos,
                              const std::function<bool(engine::Vec2, float)>& blocked);
  /// The (x, y) of a free node; std::out_of_range for a code that is not one.
  engine::Vec2 GetPos_fromCode(int code) const;
  /// One relaxation of the flood: `codeTO` takes `newDis` and the predecessor `codeFROM` when it is
  /// free and has no length yet, or one longer than newDis + 0.1; it then joins the next wave.
  void FROM_TO(int codeFROM, int codeTO, float newDis);

  /// The walk from the flooded node `code` toward the start: its position, then the positions of
  /// at most `maxSteps` predecessors, stopping at a predecessor code of 0. Returns whether the walk
  /// reached the start node; false (and nothing written) for a node that is not flooded.
  bool Trace(int code, int maxSteps, std::vector<engine::Vec2>& out) const;

  bool IsFree(int code) const { return hashSet_code.count(code) != 0; }
  bool IsFlooded(int code) const { return dict_toCode.count(code) != 0; }
  /// Columns and rows of the grid laid last.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  /// The start node of the flood (0 when nothing was flooded).
  int StartCode() const { return startCode_; }
  /// Waves the last flood ran.
  int Waves() const { return waves_; }

  /// Rounding to the nearest integer, halves to the even one.
  static double RoundHalfEven(double v);

 private:
  void Flood(int start);
  engine::Vec2 Min() const;

  /// Optional: a world without 2D physics (a board fixture's) lays every node free.
  engine::Optional<engine::Physics2D> physics;
  int columns_ = 0, rows_ = 0, startCode_ = 0, waves_ = 0;
};

}  // namespace zonehold
