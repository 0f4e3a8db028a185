#pragma once
#include "engine/core/HandleSet.h"
#include "engine/core/Object.h"
#include "kits/breaking/AbstractBreakOb.h"
#include "kits/breaking/IBreakObTarget.h"
#include "kits/breaking/ParamMeshBreakOb.h"

namespace zonehold {

/// The caller's handle of one prepared break.
class HandleLazyBreakOb {
 public:
  /// True until the caller finishes the break.
  bool isLazyActiv = true;
  /// True once every fragment and the remnant are built.
  bool isAllMeshRedy = false;
  IBreakObTarget* breakObTarget = nullptr;
  /// The fragments of this break, parked until the finish (one freed meanwhile drops out).
  engine::HandleSet<AbstractBreakOb> ListBreakOb;
  /// The remnant to write into the object at the finish, when isMeshStand.
  ParamMeshBreakOb paramMeshBreakOb_stand;
  bool isMeshStand = false;
  engine::Handle<engine::Object> GOB;

  void Init(IBreakObTarget* target, engine::Object& gob) {
    isLazyActiv = true;
    isAllMeshRedy = false;
    ListBreakOb.Clear();
    breakObTarget = target;
    GOB = &gob;
    isMeshStand = false;
  }
};

}  // namespace zonehold
