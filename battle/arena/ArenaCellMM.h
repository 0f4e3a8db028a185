#pragma once
// The arena's cells: their neighbourhoods, each side's free and open cells, the price of the next
// cell and the opening of one next to a side's cells.
#include <vector>

#include "framework/core/AbstractService.h"

namespace zonehold {

class CellOne;

class ArenaCellMM : public AbstractService<ArenaCellMM> {
 public:
  /// Every cell of the scene, in the scene's order (this order decides which cell keeps a merged
  /// hero).
  std::vector<CellOne*> cellOneS;

  /// Finds and initialises the cells, links every pair that shares an edge, shows the purchasable
  /// looks.
  void Init();
  static bool IS_friend(const CellOne& cellOne1, const CellOne& cellOne2);
  bool IS_HaveFreeCell(bool isMy) const;
  void GET_FreeCell(bool isMy, std::vector<CellOne*>& listFree) const;
  int GET_CountHeveCell(bool isMy) const;
  /// round-half-even(3 + 2.49 × open cells), in single precision.
  float Get_PriceAddCell(bool isMy) const;
  static float PriceForOpenCells(int n);
  /// Some open cell of the side has a closed neighbour.
  bool IS_OpenRandCell(bool isMy) const;
  /// Opens a closed neighbour of the side's cells, free of charge: the lowest `indexForPrice`, or
  /// one of the four lowest drawn evenly when there are five or more.
  void OpenRandCell(bool isMy);

 private:
  std::vector<CellOne*> candidates_;
};

}  // namespace zonehold
