/*
 * Keeps a click listener on the button while the dot is enabled and relays clicks with the stored
 * page index, which Toggle also compares against to pick the colours.
 */
#include "meta/scrollview/PageDot.h"

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

using namespace engine;

void PageDot::SetButton(Button* b) {
  // Must run before button_ changes: clickId_ belongs to the old button, and Bind does nothing
  // while it is nonzero.
  Unbind();
  button_ = b;
  if (IsActiveAndEnabled()) Bind();
}

void PageDot::Bind() {
  if (Button* b = button_.Get(); b && !clickId_) clickId_ = b->onClick.AddListener([this] { Clicked(); });
}

void PageDot::Unbind() {
  if (Button* b = button_.Get(); b && clickId_) b->onClick.RemoveListener(clickId_);
  // Cleared even when the button is gone, so a later Bind can attach to another one.
  clickId_ = 0;
}

void PageDot::OnEnable() { Bind(); }
void PageDot::OnDisable() { Unbind(); }
void PageDot::OnDestroy() { Unbind(); }

void PageDot::SetIndex(int index, int displayIndex) {
  index_ = index;
  // Index 0 with displayIndex 1 reads "1", while clicks still report 0.
  std::string number = std::to_string(index + displayIndex);
  object().SetName("PageDot " + number);
  if (Label* l = pageNumber_.Get()) l->SetText(number);
}

void PageDot::Toggle(int index) {
  isSelected_ = index == index_;
  if (isSelected_) Selected();
  else Deselected();
}

void PageDot::Paint(Color button, Color text) {
  if (Button* b = button_.Get())
    if (Graphic* g = b->TargetGraphic()) g->SetColor(button);
  if (Label* l = pageNumber_.Get()) l->SetColor(text);
}

void PageDot::Selected() { Paint(selectedColor, selectedTextColor); }
void PageDot::Deselected() { Paint(defaultColor, defaultTextColor); }

}  // namespace zonehold
