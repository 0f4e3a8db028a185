#pragma once
// Buttons that choose the active card set (`nomerSetActiv`). M_ButSet colours its background by
// whether its set is active; M_ButSetFation dims itself through its group instead, and with
// `isOnlyOneBut` the inactive sets cannot be tapped. Both redraw at start, when their scene state
// activates and after every change of the active set.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/IOnChangeDataMain.h"

namespace zonehold {

class IDataMainManager;
class ISceneState;

/// What both kinds of set buttons share: the set's number, the tap and the moments of redrawing.
class SetButtonBase : public AbstractBehaviour, public IOnChangeDataMain, public IOnStateActivate {
 public:
  int nomerSet = 1;

  void Inject(engine::Container& c) override;
  /// Binds the button found on its object or above.
  void OnCreate() override;
  void OnStart() override { UpdeteBut(); }
  /// Stores the set's number as the active one, with saving.
  void ClickBut();
  virtual void UpdeteBut() = 0;
  bool IsActiveSet() const;

  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) override;
  void Do() override { UpdeteBut(); }

 protected:
  void OnEnable() override;
  engine::Button* button = nullptr;
  IDataMainManager* dataMainManager = nullptr;

 private:
  ISceneState* sceneState = nullptr;
};

class M_ButSet : public SetButtonBase {
 public:
  engine::Handle<engine::Image> ImageBG;
  engine::Color colorActiv = engine::Color::White();
  engine::Color colorInActiv = engine::Color::Rgba8(128, 128, 128);
  void UpdeteBut() override;
};

class M_ButSetFation : public SetButtonBase {
 public:
  bool isOnlyOneBut = false;
  /// Found on its object or above when it wakes, unless set.
  engine::Handle<engine::UiGroup> myGroup;

  void OnCreate() override;
  void UpdeteBut() override;
  void Set_isOnlyOneBut(bool on) {
    isOnlyOneBut = on;
    UpdeteBut();
  }
};

}  // namespace zonehold
