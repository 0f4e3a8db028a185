#include "framework/flow/SceneLoadButton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"

namespace zonehold {

namespace {
// Clicks of the button on the component's own object call `Click`; the listener reaches the
// component by handle, so a freed one is never called.
template <class Self>
void ClickLoadsScene(Self& self) {
  auto* button = self.object().template GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("{}: no button on its object", self.Path());
    return;
  }
  button->onClick.AddListener([me = engine::Handle<Self>(self)] {
    if (Self* s = me.Get()) s->Click();
  });
}
}  // namespace

void SceneLoadButton::OnCreate() { ClickLoadsScene(*this); }
void SceneLoadButton_int::OnCreate() { ClickLoadsScene(*this); }

}  // namespace zonehold
