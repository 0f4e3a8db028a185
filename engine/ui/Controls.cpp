/*
 * Turns pointer and keyboard input into control state, values and events, and shows the result on
 * the linked graphics and rectangles. Hover, press and interactable changes end in one tint
 * choice. Slider values and field texts go through a private Set, which limits the new value,
 * stores it, refreshes the visuals and raises the event last, so a listener already reads the new
 * value. A field's edit runs from Activate through Update to Deactivate, and goes on only while
 * the event system, if there is one, keeps the field selected.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

// ---- Selectable ----

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && UiGroup::Combined(object()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic goes back to white, or it would keep the tint of the last state.
  if (Graphic* old = target_.Get()) old->SetTint(Color::White());
  target_ = g;
  UpdateTint();
}

void Selectable::RefreshTint(bool groupsInteractable) {
  if (groupsInteractable == groupsInteractable_) return;
  groupsInteractable_ = groupsInteractable;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = target_.Get();
  if (!g) return;
  Color c = colors.normal;
  // The order is the priority: disabled wins over pressed, and pressed over highlighted.
  if (!interactable_ || !groupsInteractable_) c = colors.disabled;
  else if (pressed_) c = colors.pressed;
  else if (hovered_) c = colors.highlighted;
  g->SetTint(c);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  UpdateTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  UpdateTint();
}
void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  UpdateTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}
void Selectable::OnDisable() {
  // Cleared here so that the control does not come back highlighted or pressed when it is enabled
  // again.
  hovered_ = pressed_ = false;
  UpdateTint();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

// ---- Slider ----

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // NaN would pass through the clamp and differ from every value, itself included, so each later
  // call would count as a change.
  if (!std::isfinite(v)) return;
  v = std::clamp(v, min_, max_);
  if (whole_) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }
void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }

void Slider::SetRange(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Puts the value through the new limits: 8 in 0..10 becomes 5 under 0..5 and raises the event. A
  // value that stays the same still moves the fill and handle, as its share of the range is new.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

UiRect* Slider::FillRect() const { return fill_.Get(); }

void Slider::SetFillRect(UiRect* r) {
  fill_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(UiRect* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  if (UiRect* f = fill_.Get()) {
    // The fill spans the full rectangle across the slider and moves one edge along it. At 0.3 it
    // covers 0 to 0.3, or 0.7 to 1 when reversed.
    Vec2 min{0, 0}, max{1, 1};
    float& lo = vertical ? min.y : min.x;
    float& hi = vertical ? max.y : max.x;
    if (reverse) lo = 1 - n;
    else hi = n;
    f->SetAnchors(min, max);
  }
  if (UiRect* h = handle_.Get()) {
    // Both anchors meet at the value along the slider, so the handle follows that point: 0.3, or
    // 0.7 when reversed.
    Vec2 min{0, 0}, max{1, 1};
    float at = reverse ? 1 - n : n;
    if (vertical) min.y = max.y = at;
    else min.x = max.x = at;
    h->SetAnchors(min, max);
  }
}

void Slider::UpdateFromPointer(Vec2 screen) {
  UiRect* r = UiRect::Of(object());
  if (!r) return;
  Vec3 local = transform().InverseTransformPoint(Vec3(screen));
  RectF rect = r->Rect();
  bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  // With rect.x -50 and width 200, a local x of 0 gives 50 / 200 = 0.25, which a reversed slider
  // turns into 0.75. A side of no length gives 0 instead of dividing by zero.
  float n = vertical ? (rect.h > 0 ? (local.y - rect.y) / rect.h : 0) : (rect.w > 0 ? (local.x - rect.x) / rect.w : 0);
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateFromPointer(e.position);
}

// ---- InputField ----

std::string Utf8Prefix(std::string_view s, int count) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // UTF-8 continuation bytes have the top bits 10, so any other byte starts a character. The cut
    // falls where character `count` + 1 starts: "aéb" cut to 2 keeps three bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == count) return std::string(s.substr(0, i));
      ++n;
    }
  }
  return std::string(s);
}

namespace {
// Removes the last character (UTF-8 code point).
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes come off first; the loop stops once the character's leading byte is gone
    // too.
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

// Input and the event system are looked up when needed, never kept, so a field outliving them
// (at shutdown) touches nothing freed.
Input* InputField::In() const { return object().NearestContainer().TryResolve<Input>(); }
EventSystem* InputField::Events() const { return object().NearestContainer().TryResolve<EventSystem>(); }

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  if (limit_ > 0) text = Utf8Prefix(text, limit_);
  // Compared after the cut, so typing into a full field changes nothing and raises no event.
  bool changed = text != text_;
  text_ = std::move(text);
  Show();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  limit_ = std::max(0, limit);
  Set(text_, true);
}

void InputField::SetTextComponent(Label* l) {
  label_ = l;
  Show();
}
void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  Show();
}

void InputField::Show() {
  if (Label* l = label_.Get()) l->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->object().SetActive(text_.empty());
}

void InputField::Activate() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  original_ = text_;
  // Update ends the edit when another object is selected, so the field has to select itself here.
  if (EventSystem* es = Events()) es->SetSelected(&object());
  if (Input* in = In()) in->SetTextInputWanted(true);
}

void InputField::Deactivate() {
  if (!focused_) return;
  // Cleared before any call out, so a listener that calls Deactivate again returns at once and
  // onEndEdit is raised once per edit.
  focused_ = false;
  if (Input* in = In()) in->SetTextInputWanted(false);
  // When a press elsewhere ended the edit, the selection already belongs to another object and is
  // left alone.
  if (EventSystem* es = Events(); es && es->Selected() == &object()) es->SetSelected(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { Activate(); }

void InputField::Update() {
  if (!focused_) return;
  // A press on anything else ends the edit.
  EventSystem* es = Events();
  if (es && es->Selected() != &object()) {
    Deactivate();
    return;
  }
  Input* in = In();
  if (!in) return;
  if (in->KeyPressed(Key::Escape)) {
    // Restored before Deactivate, so onEndEdit carries the old text.
    Set(original_, true);
    Deactivate();
    return;
  }
  // The frame's typing is gathered in a copy, so it raises onValueChanged at most once.
  std::string text = text_;
  for (char ch : in->TextThisFrame()) {
    // Where char is signed, the bytes of a non-ASCII character are negative and would be dropped
    // as control characters without this cast.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) continue;  // typed control characters never reach the text
    text.push_back(ch);
  }
  // Applied after the typed text and before the limit: with a limit of 5, "abcde" plus a typed f
  // and Backspace stays "abcde".
  if (in->KeyPressed(Key::Backspace)) PopCharacter(text);
  if (text != text_) Set(std::move(text), true);
  // Comes last so that onEndEdit includes what was typed in this frame.
  if (in->KeyPressed(Key::Return)) Deactivate();
}

void InputField::OnDisable() {
  Deactivate();
  Selectable::OnDisable();
}

}  // namespace engine
