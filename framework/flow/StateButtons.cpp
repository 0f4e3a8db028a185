#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"
#include "engine/core/Object.h"
#include "framework/flow/PopCurrentStateButton.h"
#include "framework/flow/PushStateButton.h"

namespace zonehold {

namespace {
// Both buttons listen to the button on their own object; a missing one is an authoring fault.
template <class Self>
void ListenToOwnButton(Self& self) {
  auto* button = self.object().template GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("{}: no button on its object", self.Path());
    return;
  }
  engine::Handle<Self> me(self);
  button->onClick.AddListener([me] {
    if (Self* s = me.Get()) s->Click();
  });
}
}  // namespace

void PushStateButton::OnCreate() { ListenToOwnButton(*this); }

void PushStateButton::Click() {
  SceneState* s = State.Get();
  if (ISceneStateManager* m = manager.Get(); m && s) m->Push(*s);
}

void PopCurrentStateButton::OnCreate() { ListenToOwnButton(*this); }

void PopCurrentStateButton::Click() {
  ISceneStateManager* m = manager.Get();
  ISceneState* s = state.Get();
  if (m && s) m->Pop(*s);
}

}  // namespace zonehold
