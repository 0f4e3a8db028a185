#pragma once
// Base of every window: a component that owns a scene state of its own (on its object or below).
// A window is open exactly while that state is visible: opening pushes it onto the scene-state
// stack (showing the canvas and, unless the state lets its parent update, pausing the play
// beneath), closing pops it. Values reach a window by position through UpdateParam; what each
// position means is the window's own, and the base ignores them all.
#include "framework/core/AbstractBehaviour.h"
#include "framework/overlays/IUIElemExtension.h"
#include "framework/core/TrackedRef.h"
#include "framework/windows/TypeWind.h"

namespace zonehold {

class ISceneStateManager;
class SceneState;

class AbstractWind : public AbstractBehaviour, public virtual IUIElemExtension {
 public:
  /// Editor data.
  TypeWind typeWind = TypeWind::not_;
  /// Editor data: the window lies between the menu's top and tab bars, which stay in reach beside
  /// it (the others cover the whole screen).
  bool betweenBars = false;

  void Inject(engine::Container& c) override;

  /// Finds the window's state: the first scene state on its object or below, inactive ones too.
  void Init() override;
  void UpdateParam(float, int) override {}
  void UpdateParam(int32_t, int) override {}
  void UpdateParam(const std::string&, int) override {}
  void UpdateParam(const engine::Sprite&, int) override {}
  void UpdateParam(engine::Color, int) override {}

  /// Open already: its state goes to the top of the stack (a window left open under another one
  /// is shown again), without OnOpenWind. Otherwise pushes the state, then OnOpenWind. A window
  /// without a state of its own throws std::logic_error naming it.
  void DoOpenWind();
  /// Open: OnCloseWind while still visible, then pops the state. Otherwise nothing.
  void DoCloseWind();
  bool IsOpenWind();

  SceneState* sceneStateTHIS() const { return sceneState_.Get(); }

 protected:
  virtual void OnOpenWind() = 0;
  virtual void OnCloseWind() = 0;

  ISceneStateManager* sceneStateManager = nullptr;

 private:
  /// The state, looked up again when Init found none (a window built later or moved).
  SceneState* State();
  TrackedRef<SceneState> sceneState_;
};

}  // namespace zonehold
