#pragma once
// Checks on a frame's drawn items (DrawRecorder, Graphics::LastDraws) that catch layouts a player
// cannot read: a label whose text leaves its rectangle or the screen, a label and another screen
// item that overlap in part (a picture over a caption, a banner over a window's edge; an item wholly
// inside another, a caption on its panel, a menu under a window or behind a screen-wide shade, a
// bar's figure across the end of the bar's fill, is fine), a picture drawn over a label (however the two lie: a caption is never under a picture;
// one drawn at half opacity or less lets it read),
// a label whose text has characters its font lacks (drawn as boxes), a label standing free over the world (on no opaque panel) across the edge of a solid
// world shape (a cell, a board; not a picture or an outline),
// and a world object drawn over a screen-space canvas it overlaps (the HUD and windows must cover
// the world).
#include <string>
#include <vector>

#include "engine/render/DrawRecorder.h"

namespace engine {

struct DrawFault {
  enum class Kind { TextLeavesRect, TextLeavesScreen, TextOverlaps, TextUnderPicture, TextLacksGlyphs, WorldOverScreen };
  Kind kind;
  std::string path;    // the label, or the world object drawn over the canvas
  std::string detail;  // the text and the rectangles, or the screen item it covers
};

const char* ToString(DrawFault::Kind kind);

/// The faults of one frame's items on a screen of `screen` pixels. `slack` pixels of overhang are
/// allowed (anti-aliased edges, rounding of the rasterised size). Items whose path starts with one
/// of `pointers` point at what they cover (a tutorial's hand) and may overlap anything. Each label
/// or world object is named once per kind.
std::vector<DrawFault> CheckDraws(const std::vector<DrawnItem>& items, Vec2 screen,
                                  const std::vector<std::string>& pointers = {}, float slack = 2);

}  // namespace engine
