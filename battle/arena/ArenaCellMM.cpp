/*
 * Collects the arena's cells, links neighbours, and answers each side's questions about free
 * cells, prices and expansion. Init must come first, because the queries walk the list and the
 * friend links it builds. The queries keep no totals but read each cell's current state, so a
 * newly opened cell counts at once.
 */
#include "battle/arena/ArenaCellMM.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "battle/arena/CellOne.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace zonehold {

namespace {

// Walks depth first, parent before children, which fixes the order of cellOneS. An inactive object
// drops its whole subtree, so cells beneath it are not part of the arena.
void Collect(engine::Object& o, std::vector<CellOne*>& out) {
  if (!o.ActiveSelf()) return;
  for (const auto& c : o.Components())
    if (auto* cell = dynamic_cast<CellOne*>(c.get())) out.push_back(cell);
  for (engine::Transform* ch : o.transform().Children()) Collect(ch->object(), out);
}

}  // namespace

void ArenaCellMM::Init() {
  cellOneS.clear();
  for (engine::Object* root : object().scene().RootObjects()) Collect(*root, cellOneS);
  for (CellOne* c : cellOneS) c->Init();
  // Each pair is tested once, with j starting past i, and linked in both directions, so a cell
  // never becomes its own friend.
  for (size_t i = 0; i < cellOneS.size(); ++i)
    for (size_t j = i + 1; j < cellOneS.size(); ++j)
      if (IS_friend(*cellOneS[i], *cellOneS[j])) {
        cellOneS[i]->AddFriend(*cellOneS[j]);
        cellOneS[j]->AddFriend(*cellOneS[i]);
      }
  // Runs in a separate pass so that every cell has its complete friend list by then.
  for (CellOne* c : cellOneS) c->Check_LockToPrice();
}

bool ArenaCellMM::IS_friend(const CellOne& a, const CellOne& b) {
  for (const Figura& fa : a.FiguraS)
    for (const Figura& fb : b.FiguraS)
      if (Figura::Touch(fa, fb)) return true;
  return false;
}

bool ArenaCellMM::IS_HaveFreeCell(bool isMy) const {
  for (const CellOne* c : cellOneS)
    if (c->isOpen && c->isMy == isMy && !c->isHero) return true;
  return false;
}

void ArenaCellMM::GET_FreeCell(bool isMy, std::vector<CellOne*>& listFree) const {
  listFree.clear();
  for (CellOne* c : cellOneS)
    if (c->isOpen && c->isMy == isMy && !c->isHero) listFree.push_back(c);
}

// Cells holding a hero count here, unlike in the free-cell queries, so placing a hero does not
// change the price.
int ArenaCellMM::GET_CountHeveCell(bool isMy) const {
  int n = 0;
  for (const CellOne* c : cellOneS)
    if (c->isOpen && c->isMy == isMy) ++n;
  return n;
}

float ArenaCellMM::PriceForOpenCells(int n) {
  float price = 3.0f + 2.49f * static_cast<float>(n);
  // Under the default rounding mode nearbyint sends ties to the even number. Four open cells give
  // 3 + 9.96 = 12.96, so the price is 13; one gives 5.49, so 5.
  return static_cast<float>(std::nearbyint(static_cast<double>(price)));
}

float ArenaCellMM::Get_PriceAddCell(bool isMy) const { return PriceForOpenCells(GET_CountHeveCell(isMy)); }

bool ArenaCellMM::IS_OpenRandCell(bool isMy) const {
  for (const CellOne* c : cellOneS) {
    if (!c->isOpen || c->isMy != isMy) continue;
    for (const CellOne* f : c->friendCellOneS)
      if (!f->isOpen) return true;
  }
  return false;
}

void ArenaCellMM::OpenRandCell(bool isMy) {
  candidates_.clear();
  for (CellOne* c : cellOneS) {
    if (!c->isOpen || c->isMy != isMy) continue;
    for (CellOne* f : c->friendCellOneS)
      if (!f->isOpen && std::find(candidates_.begin(), candidates_.end(), f) == candidates_.end())
        candidates_.push_back(f);
  }
  if (candidates_.empty()) return;
  // Stable, so equal keys keep the collection order and a seed repeats.
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const CellOne* a, const CellOne* b) { return a->indexForPrice < b->indexForPrice; });
  // With up to four candidates the lowest key is taken and no random number is used; with six, one
  // of the first four is drawn and the last two cannot come up.
  CellOne* pick = candidates_.size() < 5 ? candidates_[0] : candidates_[static_cast<size_t>(rand().Int(4))];
  pick->DoOpen(isMy);
}

}  // namespace zonehold
