#include <gtest/gtest.h>

#include "engine/render/RichText.h"

using namespace engine;

TEST(RichText, TagsAndWhatIsShownAsText) {
  const Color w = Color::White();
  const Color red = Color::Rgba8(255, 0, 0);
  struct Case {
    const char* text;
    bool rich;
    std::vector<TextRun> runs;
  };
  std::vector<Case> cases = {
      {"plain", true, {{"plain", w, 20, false}}},
      {"a<color=#ff0000>b</color>c", true, {{"a", w, 20, false}, {"b", red, 20, false}, {"c", w, 20, false}}},
      {"<size=40>big</size> <b>bold</b>", true, {{"big", w, 40, false}, {" ", w, 20, false}, {"bold", w, 20, true}}},
      {"<b><size=30>x</size>y</b>", true, {{"x", w, 30, true}, {"y", w, 20, true}}},
      {"<color=#FF000080>half</color>", true, {{"half", Color::Rgba8(255, 0, 0, 128), 20, false}}},
      // Closing an outer tag closes what opened inside it too.
      {"<b><color=#ff0000>x</b>y", true, {{"x", red, 20, true}, {"y", w, 20, false}}},
      // Left open: it runs to the end.
      {"<b>open", true, {{"open", w, 20, true}}},
      // Not ours, malformed, or closing nothing: shown as they stand.
      {"<i>x</i>", true, {{"<i>x</i>", w, 20, false}}},
      {"<color=reddish>x", true, {{"<color=reddish>x", w, 20, false}}},
      {"<size=-30>x", true, {{"<size=-30>x", w, 20, false}}},
      // Common colour names, and sizes relative to the current one.
      {"<color=red>x", true, {{"x", red, 20, false}}},
      {"<color=green>1</color>", true, {{"1", Color::Rgba8(0, 128, 0), 20, false}}},
      {"9 <size=-3>(8 - 12)", true, {{"9 ", w, 20, false}, {"(8 - 12)", w, 17, false}}},
      {"<size=30><size=+4>x", true, {{"x", w, 34, false}}},
      {"<size=-3>x</b>", true, {{"x</b>", w, 17, false}}},
      {"a < b > c <", true, {{"a < b > c <", w, 20, false}}},
      // Rich text off: every tag is text (a player's name with markup in it).
      {"<b>Bob</b>", false, {{"<b>Bob</b>", w, 20, false}}},
      {"", true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, w, 20, false, c.rich), c.runs) << c.text;
}
