#pragma once
// Interactive elements: buttons, sliders and input fields, on a common Selectable base that tints
// its target graphic by state (normal, highlighted, pressed, disabled) and answers whether it is
// interactable (its own switch and every UI group above it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Label;
class UiRect;

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted = Color::Rgba8(245, 245, 245);
  Color pressed = Color::Rgba8(200, 200, 200);
  Color disabled = Color::Rgba8(200, 200, 200, 128);
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Enabled, its own switch on, and no UI group above it that is not interactable.
  bool IsInteractable() const;
  /// The graphic tinted by state (none: no tint).
  void SetTargetGraphic(Graphic* g);
  Graphic* TargetGraphic() const { return target_.Get(); }
  ColorBlock colors;
  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }

  /// Re-applies the tint for the groups' interactable state (the canvas calls this each update).
  void RefreshTint(bool groupsInteractable);

  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnDisable() override;

 protected:
  void UpdateTint();

  Handle<Graphic> target_;
  bool interactable_ = true;
  bool hovered_ = false, pressed_ = false;
  bool groupsInteractable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised on a click while the button is active and interactable.
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData&) override;
  /// Clicks from code: the same rule as a pointer click.
  void Click();
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, shown by a fill rectangle stretched to the value and a
/// handle placed at it; the pointer sets it by pressing or dragging on the slider.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  float Value() const { return value_; }
  /// Clamped (and rounded with whole numbers); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  void SetFillRect(UiRect* r);
  UiRect* FillRect() const;
  void SetHandleRect(UiRect* r);
  UiEvent<float> onValueChanged;

  void OnCreate() override { UpdateVisuals(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(Vec2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<UiRect> fill_, handle_;
};

/// A one-line text entry. A click focuses it; while focused it takes the text typed (at most
/// `characterLimit` characters, 0: no limit; control characters are dropped) and Backspace, and it
/// asks the platform for text input. Return, a press elsewhere or Deactivate end the edit and raise
/// onEndEdit; Escape ends it with the text it had when the edit began.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  InputField() { WantCallbacks(kUpdate); }
  const std::string& Text() const { return text_; }
  /// Sets the text (cut to the limit) and raises onValueChanged when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int CharacterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  void SetTextComponent(Label* l);
  void SetPlaceholder(Graphic* g);
  bool IsFocused() const { return focused_; }
  void Activate();
  void Deactivate();
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData&) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Show();

  std::string text_, original_;
  int limit_ = 0;
  bool focused_ = false;
  Handle<Label> label_;
  Handle<Graphic> placeholder_;
  Input* In() const;
  EventSystem* Events() const;
};

/// The text cut to at most `count` characters (never inside a character).
std::string Utf8Prefix(std::string_view s, int count);

}  // namespace engine
