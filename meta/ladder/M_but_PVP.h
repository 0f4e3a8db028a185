#pragma once
// The battle button: plays the arena in the carousel's middle. It shows the entry fee (or a no-fee
// look), takes presses only on an open arena that is not complete, dims itself otherwise, pulses
// while the fee is covered, and on a press with enough gems hands the arena to MetaMM.StartGame.
#include "engine/core/Handle.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "meta/ladder/IOnChangeArana.h"

namespace zonehold {

class DataArenaMM;
class IDataMainManager;
class IVibroManager;
class M_ArenaMM;
class IMetaMenu;

class M_but_PVP : public AbstractBehaviour, public IOnChangeArana, public IOnChangeDataMain {
 public:
  // Set in the scene.
  engine::Handle<engine::UiGroup> group_fee, group_notfee;
  engine::Handle<engine::Label> textPrice;
  engine::Handle<engine::Button> buttonThis;

  int indexArenaCurent = -1;

  void Inject(engine::Container& c) override;
  void OnCreate() override;

  void Do(int indexArenaCurent, bool isOpen) override;
  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;
  /// Draws the button for page `indexArena`.
  void UpdateButton(int indexArena);
  void ClickPVP();
  bool Pulsing() const { return pulseTween.IsActive(); }

 protected:
  void OnEnable() override;

 private:
  M_ArenaMM* m_AranaMM = nullptr;
  IMetaMenu* metaMM = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  IVibroManager* vibroManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  // The pulse belongs to the button's object: freeing it ends the pulse.
  engine::Tween pulseTween;
  int clickId_ = 0;
};

}  // namespace zonehold
