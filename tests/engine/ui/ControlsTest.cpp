/*
 * Drives a slider and a text field through simulated pointer, key and text input, then checks
 * their values, their events and the parts they show. Input is fed to the world, and a frame
 * routes it to the control under the pointer or in focus, which updates its state and calls its
 * listeners. Both field tests start from FieldWorld, which wires a field to a label, a placeholder
 * and a second button to press.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

TEST(UiSlider, ValueIsClampedRoundedAndSetByThePointer) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& r = w.Element(canvas.object(), "Slider", {}, {200, 20});  // screen x 170..370
  r.object().AddComponent<Image>();
  auto& fill = w.Element(r.object(), "Fill", {}, {});
  fill.Stretch();
  Slider& s = r.object().AddComponent<Slider>();
  s.SetFillRect(&fill);
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  s.SetValue(2);
  EXPECT_EQ(s.Value(), 1);
  EXPECT_FLOAT_EQ(fill.WorldRect().w, 200);
  s.SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill.WorldRect().w, 50);
  s.SetValue(0.25f);
  EXPECT_EQ(seen, (std::vector<float>{1, 0.25f})) << "no event without a change";
  s.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen.size(), 2u);

  s.SetRange(0, 10);
  s.SetWholeNumbers(true);
  EXPECT_EQ(s.Value(), 1) << "0.5 rounds half away from zero";
  // The pointer is at x 230, so (230 - 170) / 200 = 0.3 of the range 0 to 10 gives 3. The later
  // move to x 360 gives 9.5, which rounds to 10.
  w.Down({170 + 60, 480});  // 30 %
  EXPECT_EQ(s.Value(), 3);
  w.Move({170 + 190, 480});
  EXPECT_EQ(s.Value(), 10);  // 95 % rounds up
  w.Up({170 + 190, 480});
  s.SetInteractable(false);
  // The slider's left edge stands for 0, so a value still at 10 shows that the tap was ignored.
  w.Tap({170, 480});
  EXPECT_EQ(s.Value(), 10);
}

struct FieldWorld : UiWorld {
  InputField* field;
  Label* label;
  Image* placeholder;
  Button* other;
  std::vector<std::string> ended;
  // The listener captures this, so a FieldWorld must not be copied or moved once built.
  FieldWorld() {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& r = Element(canvas.object(), "Field", {}, {300, 40});
    r.object().AddComponent<Image>();
    field = &r.object().AddComponent<InputField>();
    label = &Element(r.object(), "Text", {}, {300, 40}).object().AddComponent<Label>();
    placeholder = &Element(r.object(), "Placeholder", {}, {10, 10}).object().AddComponent<Image>();
    // The placeholder lies over the field's centre, where the tests tap; as no raycast target it
    // leaves that tap to the field's own image.
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    other = &MakeButton(canvas.object(), "Other", {0, 300}, {100, 100});
  }
  void Type(std::string_view text) {
    input.FeedText(text);
    Frame();
  }
  void Key(engine::Key k) {
    input.FeedKey(k, true);
    input.FeedKey(k, false);
    Frame();
  }
};

TEST(UiInputField, ClickFocusesThenTypingIsLimitedAndReturnEndsTheEdit) {
  FieldWorld w;
  w.Type("ignored");
  EXPECT_EQ(w.field->Text(), "");
  EXPECT_TRUE(w.placeholder->object().ActiveSelf());

  w.Tap({270, 480});
  EXPECT_TRUE(w.field->IsFocused());
  EXPECT_TRUE(w.input.TextInputWanted());
  w.field->SetCharacterLimit(5);
  w.Type("Ив\x01\x7f" "ан");  // control characters dropped; Cyrillic letters count as one each
  EXPECT_EQ(w.field->Text(), "Иван");
  EXPECT_EQ(w.label->Text(), "Иван");
  EXPECT_FALSE(w.placeholder->object().ActiveSelf());
  // Four letters are in and the limit is 5, so one of these four fits and the rest are dropped.
  w.Type("ович");
  EXPECT_EQ(w.field->Text(), "Ивано");
  w.Key(Key::Backspace);
  w.Key(Key::Backspace);
  EXPECT_EQ(w.field->Text(), "Ива");
  EXPECT_TRUE(w.ended.empty());
  w.Key(Key::Return);
  EXPECT_FALSE(w.field->IsFocused());
  EXPECT_FALSE(w.input.TextInputWanted());
  EXPECT_EQ(w.ended, (std::vector<std::string>{"Ива"}));
  w.Type("x");
  EXPECT_EQ(w.field->Text(), "Ива");
}

TEST(UiInputField, EscapeRestoresAndAPressElsewhereEnds) {
  FieldWorld w;
  w.field->SetText("Bob");
  w.Tap({270, 480});
  w.Type("by");
  // Escape drops the typed "by", yet it still ends the edit: the listener gets the restored text.
  w.Key(Key::Escape);
  EXPECT_EQ(w.field->Text(), "Bob");
  EXPECT_EQ(w.ended, (std::vector<std::string>{"Bob"}));

  w.Tap({270, 480});
  w.Type("!");
  w.Tap({270, 780});  // the other button
  EXPECT_FALSE(w.field->IsFocused());
  EXPECT_EQ(w.ended, (std::vector<std::string>{"Bob", "Bob!"}));
}

}  // namespace
