/*
 * Passes text and visibility on to the parts of one reward line. The container is looked up at
 * each call, so without one ShowCont does nothing and IsContShown gives false.
 */
#include "battle/hud/UI_winRewardOne.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

void UI_winRewardOne::SetText(const std::string& text) {
  myText->SetText(text);
}

void UI_winRewardOne::ShowCont(bool on) {
  if (engine::Object* c = myCont.Get()) c->SetActive(on);
}

bool UI_winRewardOne::IsContShown() const {
  engine::Object* c = myCont.Get();
  return c && c->ActiveSelf();
}

void UI_winRewardOne::References(engine::DataReferences& refs) const {
  refs.Field("myCont", myCont);
  refs.Field("myImage", myImage);
  refs.Field("myText", myText);
  refs.OptionalField("myContText", myContText);
}

}  // namespace zonehold
