#pragma once
// The parts of one upgrade button of the base card: value, price and level texts, a "+N" badge and
// the group that dims it. The tappable button sits among its children.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

class M_Plus1;

class M_base_ButUp : public engine::Component {
 public:
  // Set in the scene; any may be missing.
  engine::Handle<engine::Label> txt_value, txt_price, txt_lvl;
  engine::Handle<M_Plus1> m_Plus1;
  engine::Handle<engine::UiGroup> myGroup;

  /// The first button on its object or below, or null.
  engine::Button* FindButton() const { return object().FindInChildren<engine::Button>(true); }
};

}  // namespace zonehold
