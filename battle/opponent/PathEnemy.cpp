/*
 * Lays a grid of free nodes over the map, floods path lengths outward from a start node and traces
 * lines back to it. Init_main has to run first: it fills hashSet_code and dict_code_pos, then
 * Flood fills dict_disPL and dict_toCode wave by wave through FROM_TO. Trace only reads those
 * maps. The node search itself is static, so HasFreeNodeNear can run it on a grid given by
 * corners, step and a predicate, with no grid laid.
 */
#include "battle/opponent/PathEnemy.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"

namespace zonehold {

namespace {
// The code distance between two columns, hence the limit on rows: node (2, 7) is 2007, but with
// 1000 rows or more (1, 1000) and (2, 0) would both be 2000.
constexpr int kColumn = 1000;
}

void PathEnemy::Inject(engine::Container& container) {
  gameSettingMM = &container.Resolve<GameSettingMM>();
  physics.Resolve(container);
}

// 2.5 rounds to 3 at first, then becomes 2 * round(1.25) = 2; 3.5 becomes 2 * round(1.75) = 4.
double PathEnemy::RoundHalfEven(double v) {
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

engine::Vec2 PathEnemy::Min() const {
  return gameSettingMM->TRF_min.xy();
}

void PathEnemy::Init_main(engine::Vec3 posStart) {
  hashSet_code.clear();
  dict_code_pos.clear();
  dict_disPL.clear();
  dict_toCode.clear();
  list_codeUpdateNow.clear();
  list_codeNEXT.clear();
  startCode_ = waves_ = columns_ = rows_ = 0;
  // Written as a negation so that a NaN step fails too; the divisions below need a positive,
  // finite step.
  if (!(step > 0) || !std::isfinite(step)) {
    engine::Log::Error("PathEnemy: step {} is not a positive length; 1 is used", step);
    step = 1;
  }
  stepDiagonal = step * 1.414f;
  if (physics) layers_forPath = physics->Mask({"Forest", "ZonaArena", "Res"});
  engine::Vec2 lo = Min();
  engine::Vec2 hi = gameSettingMM->TRF_max.xy();
  float columns = std::floor((hi.x - lo.x) / step), rows = std::floor((hi.y - lo.y) / step);
  if (!(rows < static_cast<float>(kColumn)) || !(columns < static_cast<float>(kMaxColumns))) {
    // Codes would repeat (or the grid would not fit): no grid, so every plan ends at once.
    engine::Log::Error("PathEnemy: a grid of {} columns and {} rows; at most {} columns and {} rows are laid, so "
                       "nothing is", columns, rows, kMaxColumns - 1, kColumn - 1);
    return;
  }
  columns_ = static_cast<int>(columns);
  rows_ = static_cast<int>(rows);
  // About half the diagonal of a cell, so the tested circle reaches nearly to the corners of the
  // node's own square.
  float clearance = step * 0.707f;
  // Corners the wrong way round give negative counts; the clamp keeps them from turning into a
  // huge size_t.
  hashSet_code.reserve(static_cast<size_t>(std::max(columns_, 0) * std::max(rows_, 0)));
  for (int i = 0; i < columns_; ++i)
    for (int j = 0; j < rows_; ++j) {
      engine::Vec2 at{lo.x + step * static_cast<float>(i), lo.y + step * static_cast<float>(j)};
      if (physics && physics->OverlapCircle(at, clearance, layers_forPath)) continue;
      int code = i * kColumn + j;
      hashSet_code.insert(code);
      dict_code_pos[code] = {at.x, at.y, 0};
    }
  int start = GetCode_fromPos(posStart);
  if (start == 0) {  // also when the start's node is node (0, 0): code 0 means none here
    engine::Log::Error("PathEnemy: no free node within {} steps of the start ({}, {}); nothing is flooded",
                       kSearchRadius, posStart.x, posStart.y);
    return;
  }
  Flood(start);
}

void PathEnemy::Flood(int start) {
  startCode_ = start;
  list_codeUpdateNow.assign(1, start);
  list_codeNEXT.clear();
  dict_toCode[start] = 0;
  dict_disPL[start] = 0;
  // The offsets cannot wrap into another column: at most 999 rows are laid, so the last row is 998
  // and no code ends in 999. From node (2, 0), code 2000, the step down gives 1999, which is never
  // free.
  const int straight[4] = {kColumn, -kColumn, 1, -1};
  const int diagonal[4] = {kColumn + 1, kColumn - 1, -kColumn + 1, -kColumn - 1};
  while (waves_ < kMaxWaves) {
    ++waves_;
    for (int c : list_codeUpdateNow) {
      float d = dict_disPL[c];
      for (int o : straight) FROM_TO(c, c + o, d + step);
      for (int o : diagonal) FROM_TO(c, c + o, d + stepDiagonal);
    }
    // A node re-enters a wave only when its length drops by more than about 0.1, so rounding
    // differences between equally long routes do not keep the flood going.
    if (list_codeNEXT.empty()) break;
    list_codeUpdateNow.swap(list_codeNEXT);
    list_codeNEXT.clear();
  }
}

void PathEnemy::FROM_TO(int codeFROM, int codeTO, float newDis) {
  if (!IsFree(codeTO)) return;
  auto it = dict_disPL.find(codeTO);
  if (it != dict_disPL.end() && !(it->second > newDis + 0.1f)) return;
  dict_disPL[codeTO] = newDis;
  dict_toCode[codeTO] = codeFROM;
  // A code improved twice in one wave is queued twice; each visit reads the length current at that
  // moment, so the repeat only costs time.
  list_codeNEXT.push_back(codeTO);
}

int PathEnemy::GetCode_fromPos(engine::Vec3 pos) const {
  return NearestFreeCode(Min(), step, pos.xy(), [this](int i, int j) { return IsFree(i * kColumn + j); });
}

int PathEnemy::NearestFreeCode(engine::Vec2 lo, float step, engine::Vec2 pos, const std::function<bool(int, int)>& isFree) {
  float qi = (pos.x - lo.x) / step;
  float qj = (pos.y - lo.y) / step;
  // Far past any grid (or no number): no node, and the codes below stay within an int.
  if (!(std::fabs(qi) < kFarSteps && std::fabs(qj) < kFarSteps)) return 0;
  int i = static_cast<int>(RoundHalfEven(static_cast<double>(qi)));
  int j = static_cast<int>(RoundHalfEven(static_cast<double>(qj)));
  if (isFree(i, j)) return i * kColumn + j;
  // Each square includes the smaller ones again, already found taken, so a hit lies on its rim.
  // The scan order decides, not the distance: at r = 1 a free (i-1, j-1) wins over a free (i+1,
  // j).
  for (int r = 1; r <= kSearchRadius; ++r)
    for (int a = i - r; a <= i + r; ++a)
      for (int b = j - r; b <= j + r; ++b)
        if (isFree(a, b)) return a * kColumn + b;
  return 0;
}

bool PathEnemy::HasFreeNodeNear(engine::Vec2 lo, engine::Vec2 hi, float step, engine::Vec2 pos,
                                const std::function<bool(engine::Vec2, float)>& blocked) {
  if (!(step > 0) || !std::isfinite(step)) return false;
  const float columns = std::floor((hi.x - lo.x) / step), rows = std::floor((hi.y - lo.y) / step);
  if (!(rows < static_cast<float>(kColumn)) || !(columns < static_cast<float>(kMaxColumns))) return false;
  const float clearance = step * 0.707f;
  // As Init_main lays them: nodes of columns 0..columns-1 and rows 0..rows-1, and codes of the
  // same number the same node.
  auto isFree = [&](int a, int b) {
    // Going through the code matches a lookup in hashSet_code: (1, 1003) gives 2003 and is judged
    // as node (2, 3).
    const int code = a * kColumn + b;
    const int ci = code >= 0 ? code / kColumn : -1, cj = code >= 0 ? code % kColumn : -1;
    if (ci < 0 || cj < 0 || ci >= static_cast<int>(columns) || cj >= static_cast<int>(rows)) return false;
    const engine::Vec2 at{lo.x + step * static_cast<float>(ci), lo.y + step * static_cast<float>(cj)};
    return !blocked(at, clearance);
  };
  return NearestFreeCode(lo, step, pos, isFree) != 0;
}

engine::Vec2 PathEnemy::GetPos_fromCode(int code) const {
  auto it = dict_code_pos.find(code);
  if (it == dict_code_pos.end()) throw std::out_of_range("PathEnemy: no free node of code " + std::to_string(code));
  return it->second.xy();
}

bool PathEnemy::Trace(int code, int maxSteps, std::vector<engine::Vec2>& out) const {
  out.clear();
  if (!IsFlooded(code)) return false;
  out.push_back(GetPos_fromCode(code));
  int at = code;
  for (int n = 0; n < maxSteps; ++n) {
    // The lookup cannot miss, because a predecessor was flooded before it could pass a length on.
    // For a node two steps from the start, maxSteps 1 writes two positions and returns false,
    // while 2 writes three and returns true.
    int before = dict_toCode.at(at);
    if (before == 0) break;
    out.push_back(GetPos_fromCode(before));
    at = before;
  }
  return at == startCode_;
}

}  // namespace zonehold
