#pragma once
// The experience bar of the menu: the level (100 points each), the progress within it, and the
// marker of the level's next new-card point; animates a change of the experience total.
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class IDataMainManager;

class M_Experience : public AbstractBehaviour {
 public:
  // Views, set in the scene; any may be missing.
  engine::Handle<engine::Slider> mainSlider;
  engine::Handle<engine::Slider> newCardSlider;
  engine::Handle<engine::Object> gob_newCardSlider;
  engine::Handle<engine::Label> text_lvlExperience;
  engine::Handle<engine::Label> text_begunok;
  engine::Handle<engine::Object> gob_begunok;
  /// Entry i: at level dopCard_lvl[i], reaching dopCard[i] percent earns a new card.
  std::vector<int> dopCard;
  std::vector<int> dopCard_lvl;

  void Inject(engine::Container& c) override;
  void OnCreate() override;

  /// Animates from `fromExperience` to the current Meta_Experience over `dur`; true (at once) on a
  /// new level or a passed new-card mark of the reached level. Equal totals: false, nothing changes.
  bool UpdateExperience(float dur, int fromExperience);
  /// (level, percent) of a total: level = floor((x + 0.001) / 100) in single precision.
  static std::pair<int, int> Get_lvl_procent(int All);
  /// Shows the marker at the level's first mark above the percent, else hides it.
  void SetNewCard(int lvlExper, int procentNOW);

 private:
  void ShowEnd(int level, int percent);

  IDataMainManager* dataMainManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  engine::Tween sliderTween;
};

}  // namespace zonehold
