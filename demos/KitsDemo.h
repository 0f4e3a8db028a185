#pragma once
// The driver of the breaking and cutting demo scene: at set times it breaks the first wall at a
// scripted impact, starts a prepared break of the second wall and finishes it 0.5 s later, breaks
// the block by the grid, then cuts the loaf in two and shakes the half that stays.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "kits/breaking/IBreakObManager.h"
#include "kits/cutting/ISplitManager.h"
#include "kits/cutting/ISplitManager_Tremora3d.h"

namespace zonehold {

class KitsDemo : public engine::Component {
 public:
  KitsDemo() { WantCallbacks(kUpdate); }
  engine::Handle<engine::Object> wallNow, wallPrepared, block, loaf;

  void Inject(engine::Container& container) override;
  void Update() override;

 private:
  IBreakObManager* breaking_ = nullptr;
  ISplitManager* split_ = nullptr;
  ISplitManager_Tremora3d* shake_ = nullptr;
  std::shared_ptr<HandleLazyBreakOb> prepared_;
  double preparedAt_ = 0;
  int step_ = 0;
};

}  // namespace zonehold
