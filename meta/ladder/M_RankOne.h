#pragma once
// One row of a ranks list: rank, avatar, handle and cups. Filled by its window.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

class M_RankOne : public engine::Component {
 public:
  engine::Handle<engine::Label> text_Lvl;
  engine::Handle<engine::Image> imageIcon;
  engine::Handle<engine::Label> text_name;
  engine::Handle<engine::Label> text_cup;

  void Fill(int rank, const engine::Sprite& avatar, const std::string& name, int cups) {
    if (auto* l = text_Lvl.Get()) l->SetText(std::to_string(rank));
    if (auto* i = imageIcon.Get()) i->SetSprite(avatar);
    if (auto* l = text_name.Get()) l->SetText(name);
    if (auto* l = text_cup.Get()) l->SetText(std::to_string(cups));
  }
};

}  // namespace zonehold
