#pragma once
// The resource spots of the map: their registry, the warehouses per spot, the nearest spot with
// room, and the spots' labels.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

class House;
class ResMir;

class ResMM : public AbstractService<ResMM> {
 public:
  /// The largest squared distance between a warehouse and its spot.
  float maxDisFromSklad_SQR = 16;

  void Init() {}
  void Reg_ResMir(ResMir* resMir1);
  /// Every spot recounts itself, leaving `without` (a warehouse that is going) out.
  void Set_countSborSklad(const House* without = nullptr);
  void ShowInfo(bool isShow);
  /// The nearest spot with room (a later spot at the same distance wins) into `resMirFind`, which
  /// is set whenever one has room; true only when it lies within maxDisFromSklad_SQR.
  bool Get_ResMir_fromPoint(engine::Vec2 posMir, ResMir*& resMirFind) const;
  /// The spots in the order they registered (one destroyed since is left out).
  std::vector<ResMir*> Spots() const;

 private:
  /// By handle: a spot destroyed by someone else is skipped, never touched.
  std::vector<engine::Handle<ResMir>> listResMir;
};

}  // namespace zonehold
