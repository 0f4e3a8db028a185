#pragma once
// The build-card tray: its four card places (the build tutorial aims its hand from them), its
// cards, and its own scene state, pushed while the tray is on (shown and taking touches).
#include <vector>

#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/core/TrackedRef.h"

namespace engine {
class Object;
}

namespace zonehold {

class ISceneStateManager;
class SceneState;
class UI_Card;

class StoreMM : public AbstractService<StoreMM>, public engine::IDataReferences {
 public:
  /// Editor data: the screen objects of the tray's four card places.
  engine::Handle<engine::Object> TRM_place1, TRM_place2, TRM_place3, TRM_place4;
  /// The tray's cards, collected by Init.
  std::vector<UI_Card*> UI_Card_S;
  bool IS_WORK_SERVICE = false;

  void Inject(engine::Container& container) override;
  void References(engine::DataReferences& refs) const override;
  /// Takes the first scene state among its children (inactive ones too) as the tray's, collects
  /// every UI_Card among them and initialises each in that order.
  void Init();
  /// Tray on: pushes its state. A tray without a state logs once and pushes nothing.
  void WORK_SERVICE_Start();
  /// Tray off: pops its state.
  void WORK_SERVICE_Finish();

  SceneState* sceneState() const { return sceneState_.Get(); }

 private:
  ISceneStateManager* sceneStateManager = nullptr;
  TrackedRef<SceneState> sceneState_;
  bool loggedNoState_ = false;
};

}  // namespace zonehold
