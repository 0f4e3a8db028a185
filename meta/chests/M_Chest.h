#pragma once
// One chest slot of the menu: its four looks (empty, closed, unlocking with the countdown, ready
// with a wobble), the once-a-second countdown on the UTC clock, the tap, and the flight of a new
// chest into the slot. The wobble belongs to the ready look's object and ends with it.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Button;
}

namespace zonehold {

class DataChestMM;
class IUIFlyManager;
class IWindManager;
class M_ChestMM;
struct ChestPlaceSave;

class M_Chest : public AbstractBehaviour {
 public:
  M_Chest() { WantCallbacks(kUpdate); }

  // Views, set in the scene.
  engine::Handle<engine::Object> GOB_Empty, GOB_Closed, GOB_Time, GOB_needOpen;
  std::vector<engine::Handle<engine::Label>> textLVL;
  std::vector<engine::Handle<engine::Image>> imageChest;
  engine::Handle<engine::Label> Closed_time, Time_time, Time_key;
  engine::Handle<engine::Button> button;

  int indexPlace = -1;
  bool isHaveChest_LAST = false;
  float timeNext = 0;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void Update() override;

  void Init(int indexPlace1);
  void Set_Update(bool isAnim);
  void UpdateMainInfo(int lvlChest);
  void ClickButton();

  /// "45m", "1h 00m": a period in whole minutes as a closed chest shows it.
  static std::string ClosedText(int countMinutForOpen);
  /// "1h 02m 05s", "2m 05s", "59s".
  static std::string CountdownText(int remaining);
  /// Whole seconds since `startTicks`: the quotient narrowed to float, halves to even.
  static int ElapsedSeconds(int64_t nowTicks, int64_t startTicks);

 private:
  void ShowLook(engine::Object* on);
  void ShowClosed(int lvlChest);
  void Tick();

  DataChestMM* dataChestMM = nullptr;
  IWindManager* windManager = nullptr;
  M_ChestMM* m_ChestMM = nullptr;
  IUIFlyManager* uiFlyManager = nullptr;
  // Absent headless (nothing is drawn): the chest pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  engine::TweenManager* tweens = nullptr;
  engine::Tween TweenerCore1;
  bool warnedClockBack_ = false;
};

}  // namespace zonehold
