#pragma once
// The league badge of the menu: the league of the player's cups (picture, name, cups toward the
// league's end), and the animation of a change with the new-tier banner on a rise.
#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "engine/render/RenderApi.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class DataLigaMM;
class IDataMainManager;
class IUIJustManager;
struct LigaTable;

class M_liga : public AbstractBehaviour {
 public:
  // Views, set in the scene; any may be missing.
  engine::Handle<engine::Image> imgLiga;
  engine::Handle<engine::Label> nameLiga;
  engine::Handle<engine::Label> countCup;
  engine::Handle<engine::Slider> mySlider;

  void Inject(engine::Container& c) override;
  void OnCreate() override;

  /// Animates from `CUP_from` cups to the current Meta_CupCurent over `dur`; true (at once) when
  /// the new league is higher. Equal counts: false, nothing changes.
  bool UpdateLiga(float dur, int CUP_from);

  /// "{cups}/{maxCup}".
  static std::string CupText(int cups, int maxCup);

 private:
  void Draw(int cups);
  void Rebuild();

  IDataMainManager* dataMainManager = nullptr;
  DataLigaMM* dataLigaMM = nullptr;
  IUIJustManager* uiJustManager = nullptr;
  // Absent headless (nothing is drawn): the pictures keep their sprites.
  engine::Optional<engine::ISpriteService> sprites;
  engine::TweenManager* tweens = nullptr;
  engine::Tween sliderTween;
};

}  // namespace zonehold
