#include "engine/core/Log.h"
#include "framework/CanvasParts.h"
#include "engine/core/Object.h"
#include "framework/PopCurrentStateButton.h"
#include "framework/PushStateButton.h"

namespace zonehold {

namespace {
// Both buttons listen to the clickable on their own object; a missing one is an authoring fault.
template <class Button>
void ListenToOwnButton(Button& self) {
  auto* clickable = self.object().template GetComponent<IClickable>();
  if (!clickable) {
    engine::Log::Error("{}: no button on its object", self.Path());
    return;
  }
  engine::Handle<Button> me(self);
  clickable->AddClickListener([me] {
    if (Button* b = me.Get()) b->Click();
  });
}
}  // namespace

void PushStateButton::OnCreate() { ListenToOwnButton(*this); }

void PushStateButton::Click() {
  SceneState* s = State.Get();
  if (manager && s) manager->Push(*s);
}

void PopCurrentStateButton::OnCreate() { ListenToOwnButton(*this); }

void PopCurrentStateButton::Click() {
  if (manager && state) manager->Pop(*state);
}

}  // namespace zonehold
