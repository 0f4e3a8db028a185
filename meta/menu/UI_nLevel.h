#pragma once
// The player's level label, "7 Level", written once when it starts. A stored level below 1 reads 1.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class IDataMainManager;

class UI_nLevel : public AbstractBehaviour {
 public:
  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void OnStart() override;

 private:
  IDataMainManager* dataMainManager = nullptr;
  engine::Handle<engine::Label> tmpText;
};

}  // namespace zonehold
