#pragma once
// The breaking service. A partial break cuts a diamond of cubes around the impact point and leaves
// the rest standing, rebuilt from the vertices no cube took; a whole break cuts a grid over the
// object's bounds. Each cube or cell with vertices becomes one fragment from the fragment pool.
//
// A prepared break builds its fragments a few a frame and parks them: every fragment counts 5
// points and every empty cube 1 (an empty grid cell counts 1 and never ends a stretch), and a
// stretch ends at 21 points while the caller has not finished the break. The first stretch runs
// inside BreakObject_LazyStart, each later one in the service's Update of a later frame. The finish
// happens on the later of the two events (all built, caller finished). Each break keeps its own
// working values, so several may run at once.
#include <memory>
#include <vector>

#include "engine/core/HandleSet.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"
#include "kits/breaking/AbstractBreakOb.h"
#include "kits/breaking/IBreakObManager.h"

namespace zonehold {

class BreakObManager : public AbstractService<IBreakObManager>, public IBreakObManager {
 public:
  /// Caps on what one break may ask for.
  static constexpr int kMaxCountPowerBox = 32;
  static constexpr int kMaxCellsPerAxis = 64;
  /// The slab variant's fixed reach along Y and Z.
  static constexpr int kSlabCount = 20;
  /// The layer a rebuilt remnant of the slab variant moves to.
  static constexpr int kStandLayer = 10;

  BreakObManager();
  ~BreakObManager() override;

  void BreakObject(engine::Object& GOB, engine::Vec3 posMirBoom) override;
  std::shared_ptr<HandleLazyBreakOb> BreakObject_LazyStart(engine::Object& GOB, engine::Vec3 posMirBoom) override;
  void BreakObject_LazyFinish(const std::shared_ptr<HandleLazyBreakOb>& handleLazyBreakOb) override;

  void Inject(engine::Container& container) override;
  void Update() override;

  /// The cube centres of a partial break around `c` (mesh units), in the order they are made: the
  /// X sweep over n, Y and Z sweeps shrinking with it, or always reaching `slabCount` when it is
  /// above 0.
  static std::vector<engine::Vec3> PartCentres(engine::Vec3 c, float L, int n, int slabCount = 0);
  /// The impact point in the mesh space of an object at `position`, turned by `rotation`, scaled S.
  static engine::Vec3 ImpactInMesh(engine::Vec3 position, engine::Quat rotation, engine::Vec3 S,
                                   engine::Vec3 posMirBoom);

  /// The fragments made and not freed since.
  std::vector<AbstractBreakOb*> ListActivBreakOb() const { return listActivBreakOb_.Live(); }
  /// Prepared breaks not finished yet.
  size_t PendingCount() const { return handlesLazy_.size(); }

 protected:
  explicit BreakObManager(bool slab);

 private:
  struct Break;
  std::unique_ptr<Break> Begin(engine::Object& GOB, engine::Vec3 posMirBoom, IBreakObTarget& target);
  bool MakeOne(Break& b);
  void RunImmediate(Break& b);
  /// One stretch of a prepared break; true when the break has run to its end.
  bool Advance(Break& b);
  void WriteRemnant(engine::Object& gob, const ParamMeshBreakOb& stand);
  std::optional<ParamMeshBreakOb> BuildRemnant(Break& b);
  void FinishStep(const std::shared_ptr<HandleLazyBreakOb>& handle);
  bool Pending(const HandleLazyBreakOb* handle) const;

  bool slab_;
  AbstractBreakOb::Factory* breakObFactory_ = nullptr;
  engine::HandleSet<AbstractBreakOb> listActivBreakOb_;
  std::vector<std::shared_ptr<HandleLazyBreakOb>> handlesLazy_;
  std::vector<std::unique_ptr<Break>> running_;
};

}  // namespace zonehold
