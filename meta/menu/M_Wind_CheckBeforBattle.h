#pragma once
// Battle-entry pieces nothing on the road into a match uses: a check-before-battle window whose
// button goes on to the find-opponent window, its card checks (all false), a window with empty
// open and close steps, and a component that follows its scene state and does nothing.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

class ISceneState;
class IWindManager;

class M_Check : public engine::Component {
 public:
  bool IS_CardInGame(int) const { return false; }
};

class M_Wind_CheckBeforBattle : public AbstractWind {
 public:
  M_Wind_CheckBeforBattle() { typeWind = TypeWind::Meta_CheckBeforBattle; }
  engine::Handle<engine::Button> ButtonPVP;
  std::vector<M_Check*> M_CheckS;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void ClickButtonPVP();

 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override {}

 private:
  IWindManager* windManager = nullptr;
};

class M_Wind_PVP : public AbstractWind {
 protected:
  void OnOpenWind() override {}
  void OnCloseWind() override {}
};

class M_ControllSet : public AbstractBehaviour, public IOnStateActivate, public IOnStateSortingOrderChanged {
 public:
  void Inject(engine::Container& c) override;
  void Do() override {}
  void Do(int) override {}

 protected:
  void OnEnable() override;

 private:
  ISceneState* sceneState = nullptr;
};

}  // namespace zonehold
