#pragma once
// Shows one merge button at a time: the epic one whenever an epic merge is affordable and
// possible, else the simple one; it refreshes only the button it shows.
#include "battle/arena/IOnChangeHero.h"
#include "engine/core/DataReferences.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/IOnChangeDataMain.h"

namespace zonehold {

class ArenaHeroMM;
class IDataMainManager;
class ISceneState;
class StoreArenaMM;
class UIArena_butMergeE;
class UIArena_butMergeS;

class UI_viborMerge : public AbstractBehaviour,
                      public IOnChangeHero,
                      public IOnStateActivate,
                      public IOnChangeDataMain,
                      public engine::IDataReferences {
 public:
  UIArena_butMergeS* uiArena_butMergeS = nullptr;
  UIArena_butMergeE* uiArena_butMergeE = nullptr;

  void Inject(engine::Container& container) override;
  void Init() { CheckView(); }
  void Do() override { CheckView(); }
  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;
  void CheckView();
  /// Both merge buttons it chooses between are needed.
  void References(engine::DataReferences& refs) const override {
    refs.Field("uiArena_butMergeS", uiArena_butMergeS);
    refs.Field("uiArena_butMergeE", uiArena_butMergeE);
  }

 protected:
  void OnEnable() override;

 private:
  ArenaHeroMM* arenaHeroMM = nullptr;
  StoreArenaMM* storeArenaMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  ISceneState* sceneState = nullptr;
};

}  // namespace zonehold
