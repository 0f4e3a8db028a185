#pragma once
// One tab button of the menu's tab bar: an active, an inactive or a locked look, and a red dot.
// A tap on it switches to its tab, unless the tab is open already or locked.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/hub/TypeMetaVkladka.h"

namespace zonehold {

class IVibroManager;
class MetaMM;

class M_BottomOne : public engine::Component {
 public:
  // Set in the scene.
  TypeMetaVkladka typeMetaVkladka = TypeMetaVkladka::not_;
  engine::Handle<engine::Button> myButton;
  engine::Handle<engine::Object> gob_inActiv, gob_Activ, gobCircl;
  engine::Handle<engine::Graphic> image_iconActiv;
  engine::Handle<engine::Label> txt_textActiv;

  bool isActiv = false;
  bool isLock = false;

  void Inject(engine::Container& c) override;
  /// Binds the tap, shows the inactive look without a dot.
  void Init();
  void Set_Activ();
  void Set_InActiv();
  void Set_Lock();
  /// Shows or hides the red dot; a locked button keeps it hidden.
  void Set_Circl(bool isShow);
  bool CirclShown() const;
  void ClickButton();

 private:
  void Look(bool active, bool interactable, engine::Color tint);

  MetaMM* metaMM = nullptr;
  IVibroManager* vibroManager = nullptr;
  int clickId_ = 0;
};

}  // namespace zonehold
