// The layout check over a frame's drawn items: which arrangements of text, pictures and world
// sprites it names, and which it lets be.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/DrawCheck.h"

using namespace engine;
using Kind = DrawFault::Kind;

namespace {

// Builds a text item from two rectangles: drawn is where its glyphs land, rect is the box the
// layout gave it. A fault of leaving the box comes from comparing the two. The path doubles as the
// text, so a case needs one name only.
DrawnItem Text(const std::string& path, RectF drawn, RectF rect) {
  DrawnItem it;
  it.space = DrawSpace::Screen;
  it.path = path;
  it.bounds = drawn;
  it.rect = rect;
  it.isText = true;
  it.opaque = false;
  it.text = path;
  return it;
}
// By default a picture lies on the screen and is not opaque, so it cannot hide what was drawn
// before it. Its rect keeps the default, since these cases give a layout box to texts alone.
DrawnItem Picture(const std::string& path, RectF drawn, bool opaque = false, DrawSpace space = DrawSpace::Screen) {
  DrawnItem it;
  it.space = space;
  it.path = path;
  it.bounds = drawn;
  it.opaque = opaque;
  return it;
}
// A text whose font lacks `missing`.
DrawnItem Lacking(const std::string& path, RectF drawn, RectF rect, std::string missing) {
  DrawnItem it = Text(path, drawn, rect);
  it.missingGlyphs = std::move(missing);
  return it;
}
// A picture of a texture (an icon, an emoji), drawn at `alpha`.
DrawnItem Textured(const std::string& path, RectF drawn, float alpha = 1) {
  DrawnItem it = Picture(path, drawn);
  it.textured = true;
  // Alpha decides whether a picture spoils the caption below it: a ring at 1 is a fault, a ripple
  // at 0.45 is not.
  it.alpha = alpha;
  return it;
}
// A solid world shape (a cell, a board) and the outline of one: its triangles cover little of its bounds.
DrawnItem Shape(const std::string& path, RectF drawn, bool outline = false) {
  DrawnItem it = Picture(path, drawn, true, DrawSpace::World);
  // The area tells a solid from an outline with the same bounds. The 300 x 370 zone has bounds of
  // 111000 but an area of 11100 as an outline, so a banner may cross its edge, while the solid
  // cell's edge is a fault.
  it.area = drawn.w * drawn.h * (outline ? 0.1f : 1.0f);
  return it;
}

}  // namespace

// Each case lists items in draw order, and that order often decides the outcome: an icon before
// its caption is a background, the same kind of icon after it is a fault. Likewise a tree may lie
// under the bar but not over it, and an opaque window drawn over a whole label takes that label
// out of the check.
TEST(DrawCheck, NamesTextOutOfItsBoxOrTheScreenPartOverlapsPicturesOverItBoxesAndWorldOverTheHud) {
  // The box spans x 100 to 300 and y 100 to 140. A caption drawn from x 80 to 320 therefore sticks
  // out by 20 at both sides, while one from 110 to 290 fits.
  const RectF box{100, 100, 200, 40};
  struct Case {
    const char* what;
    std::vector<DrawnItem> items;
    // The faults expected, in the order they are reported. One text can have two: drawn from x 450
    // to 570, it passes both its box and the screen, which end at 540.
    std::vector<std::pair<Kind, std::string>> faults;
  } cases[] = {
      {"a caption on its panel", {Picture("panel", {90, 90, 220, 60}), Text("caption", {110, 105, 180, 30}, box)}, {}},
      {"text wider than its box", {Text("caption", {80, 105, 240, 30}, box)}, {{Kind::TextLeavesRect, "caption"}}},
      {"text off the screen's side",
       {Text("caption", {450, 105, 120, 30}, {440, 100, 100, 40})},
       {{Kind::TextLeavesRect, "caption"}, {Kind::TextLeavesScreen, "caption"}}},
      {"a picture drawn over part of a caption",
       {Text("caption", {110, 105, 180, 30}, box), Picture("chest", {250, 80, 80, 80})},
       {{Kind::TextOverlaps, "caption"}}},
      {"a banner over a window's edge",
       {Picture("window", {40, 200, 460, 460}, true), Text("banner", {120, 640, 300, 60}, {60, 630, 420, 90})},
       {{Kind::TextOverlaps, "banner"}}},
      {"a window hides the menu under it, then its own texts stand there",
       {Text("menu label", {110, 105, 180, 30}, box), Picture("window", {0, 50, 540, 700}, true),
        Text("window title", {150, 110, 200, 30}, {150, 100, 200, 50})},
       {}},
      {"a shade over the whole screen puts the menu behind glass",
       {Text("menu label", {110, 105, 180, 30}, box), Picture("shade", {0, 0, 540, 960}),
        Picture("dialog", {200, 60, 300, 100}, true)},
       {}},
      {"a picture drawn after a caption it holds wholly: the caption is under it",
       {Text("caption", {110, 105, 180, 30}, box), Textured("ring", {90, 80, 220, 80})},
       {{Kind::TextUnderPicture, "caption"}}},
      {"an icon drawn over part of a label",
       {Text("lvl", {110, 105, 60, 20}, box), Textured("chest", {120, 70, 46, 46})},
       {{Kind::TextUnderPicture, "lvl"}}},
      {"a faint ripple over a caption lets it read",
       {Text("caption", {110, 105, 180, 30}, box), Textured("ring", {150, 80, 90, 90}, 0.45f)},
       {}},
      {"a caption on an icon, drawn after it",
       {Textured("star", {100, 90, 60, 60}), Text("level", {115, 105, 30, 30}, {100, 90, 60, 60})},
       {}},
      {"a tutorial's hand over a button's caption",
       {Text("caption", {110, 105, 180, 30}, box), Picture("Hands/hand", {250, 80, 80, 80})},
       {}},
      {"a banner standing free across the edge of an arena cell",
       {Shape("cell", {160, 630, 100, 40}), Text("banner", {130, 640, 280, 60}, {60, 630, 420, 90})},
       {{Kind::TextOverlaps, "banner"}}},
      {"free texts wholly over the ground, across a zone's outline and a tree; a name on its bar over a cell",
       {Shape("ground", {0, 0, 540, 960}), Shape("zone", {100, 300, 300, 370}, true),
        Picture("tree", {300, 620, 60, 60}, false, DrawSpace::World), Shape("cell", {0, 840, 60, 60}),
        Picture("bar", {0, 864, 540, 96}, true), Text("name", {20, 880, 100, 30}, {10, 870, 120, 50}),
        Text("banner", {130, 640, 280, 60}, {60, 630, 420, 90})},
       {}},
      {"the world under the HUD", {Picture("tree", {0, 900, 60, 60}, false, DrawSpace::World), Picture("bar", {0, 864, 540, 96})}, {}},
      {"a tree drawn after the HUD's bar",
       {Picture("bar", {0, 864, 540, 96}), Picture("tree", {0, 900, 60, 60}, false, DrawSpace::World),
        Picture("rock", {200, 300, 60, 60}, false, DrawSpace::World)},
       {{Kind::WorldOverScreen, "tree"}}},
      {"a text with a character its font lacks, drawn as a box",
       {Lacking("gift", {110, 105, 20, 30}, box, "\xF0\x9F\x8E\x81")},
       {{Kind::TextLacksGlyphs, "gift"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<Kind, std::string>> got;
    // The screen is 540 x 960. Paths that begin with "Hands/" may cover a text: the hand has the
    // same bounds as the chest that is a fault in another case.
    for (const DrawFault& f : CheckDraws(c.items, {540, 960}, {"Hands/"})) got.emplace_back(f.kind, f.path);
    // Whole lists are compared, so an extra fault fails a case just as a lost one does. In the
    // last world case the rock must stay unnamed, since it ends at y 360 and the bar starts at
    // 864.
    EXPECT_EQ(got, c.faults);
  }
}
