#pragma once
// The menu's tutorial service: the tutorial canvas over every window (while it shows, only the
// hand's button takes taps), and on it a pointing hand that taps in a loop over a target until the
// player taps it. TutorialGO starts the tour of the current level; the scene runs it once per menu
// visit, when the result sequence has ended its settling.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Controls.h"
#include "framework/core/AbstractService.h"
#include "meta/hub/IOnEndAct.h"

namespace zonehold {

class IDataMainManager;
class IMatchResult;

class M_TutorialMM : public AbstractService<M_TutorialMM>, public IOnEndAct {
 public:
  // Set in the scene.
  engine::Handle<engine::Object> canvasTutorial, hand_all, hand_just, hand_click, hand_krug;
  engine::Handle<engine::Button> hand_Button;
  /// The hand's targets.
  engine::Handle<engine::Object> CHEST_1, BUT_game, VKL_cards, VKL_collect, VKL_base;

  engine::Vec3 hand_just_localPos{};
  bool isProcessHAND = false;

  void Inject(engine::Container& c) override;
  /// Hides the canvas and the hand, takes the resting picture's place and binds the hand's button.
  void OnCreate() override;
  /// Listens for the end of the settling (or, when it has ended already or the scene has no
  /// result service, takes it as ended).
  void OnStart() override;

  /// Starts the tour of the stored level (2 to 5), if its component is in the scene.
  void TutorialGO();
  /// The end of the settling: TutorialGO, once per menu visit.
  void Do() override;

  void ON_CanvasTutorial();
  void OFF_CanvasTutorial();
  /// Shows the hand over a screen point and starts its tapping loop (1.5 s a pass).
  void ON_hand(engine::Vec3 posMir);
  /// The hand's answer: while a hand shows, hides it; otherwise nothing.
  void ButtonHand();
  bool CanvasShown() const;

  /// The point a hand aims at on a target: the centre of its rectangle, else its position.
  static engine::Vec3 TargetPoint(const engine::Object& target);

 private:
  IDataMainManager* dataMainManager = nullptr;
  IMatchResult* m_ActMM = nullptr;
  engine::TweenManager* tweens = nullptr;
  engine::Tween mySequence;
  bool wentThisVisit_ = false;
};

}  // namespace zonehold
