#include "engine/ui/DrawCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether the two share more than `slack` pixels both ways.
bool OverlapBy(const RectF& a, const RectF& b, float slack) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > slack && h > slack;
}

// Whether `inner` pokes out of `outer` by more than `slack` on any side.
bool LeavesBy(const RectF& inner, const RectF& outer, float slack) {
  return inner.x < outer.x - slack || inner.y < outer.y - slack || inner.x + inner.w > outer.x + outer.w + slack ||
         inner.y + inner.h > outer.y + outer.h + slack;
}

// Whether `fill` is the fill of a slider that also holds `text`: a bar's figure is laid on it to read
// on the track and on the fill alike, wherever the fill ends under it.
bool FillUnderItsFigure(const DrawnItem& fill, const DrawnItem& text) {
  if (!fill.source || !text.source) return false;
  const UiRect* rect = UiRect::Of(fill.source->object());
  for (const Transform* t = fill.source->object().transform().Parent(); rect && t; t = t->Parent())
    if (const Slider* s = t->object().GetComponent<Slider>(); s && s->FillRect() == rect)
      return text.source->object().transform().IsChildOf(*t);
  return false;
}

std::string Text(const RectF& r) {
  auto n = [](float v) { return static_cast<long>(std::lround(v)); };
  return Format("({},{} {}x{})", n(r.x), n(r.y), n(r.w), n(r.h));
}

}  // namespace

const char* ToString(DrawFault::Kind kind) {
  switch (kind) {
    case DrawFault::Kind::TextLeavesRect: return "text leaves its rectangle";
    case DrawFault::Kind::TextLeavesScreen: return "text leaves the screen";
    case DrawFault::Kind::TextOverlaps: return "text overlaps another item in part";
    case DrawFault::Kind::TextUnderPicture: return "text covered by a picture";
    case DrawFault::Kind::TextLacksGlyphs: return "text has characters its font lacks";
    case DrawFault::Kind::WorldOverScreen: return "world drawn over a canvas";
  }
  return "?";
}

std::vector<DrawFault> CheckDraws(const std::vector<DrawnItem>& items, Vec2 screen,
                                  const std::vector<std::string>& pointers, float slack) {
  std::vector<DrawFault> faults;
  auto add = [&](DrawFault::Kind kind, const std::string& path, std::string detail) {
    for (const DrawFault& f : faults)
      if (f.kind == kind && f.path == path) return;
    faults.push_back({kind, path, std::move(detail)});
  };
  const RectF screenRect{0, 0, screen.x, screen.y};
  const DrawnItem* lastScreen = nullptr;  // screen items drawn so far, the last of them
  std::vector<const DrawnItem*> screenItems;
  std::vector<const DrawnItem*> worldItems;  // the world's items still in sight
  // Whether a text and another item overlap in part (neither holds the other).
  auto inPart = [&](const DrawnItem& a, const DrawnItem& b) {
    return OverlapBy(a.bounds, b.bounds, slack) && LeavesBy(a.bounds, b.bounds, slack) &&
           LeavesBy(b.bounds, a.bounds, slack);
  };
  auto overlaps = [&](const DrawnItem& text, const DrawnItem& other) {
    add(DrawFault::Kind::TextOverlaps, text.path,
        Format("\"{}\" at {} and {} at {}", text.text, Text(text.bounds), other.path, Text(other.bounds)));
  };
  for (const DrawnItem& it : items) {
    if (it.space == DrawSpace::Screen) {
      bool pointer = false;
      for (const std::string& p : pointers) pointer = pointer || it.path.rfind(p, 0) == 0;
      if (!pointer) {
        bool onPanel = false;  // a text on an opaque panel hides the world under it
        const bool picture = it.textured && !it.isText;
        const bool faint = picture && it.alpha <= 0.5f;  // a ripple, a glow: the text under it reads
        for (const DrawnItem* under : screenItems) {
          onPanel = onPanel || (it.isText && under->opaque && !LeavesBy(it.bounds, under->bounds, slack));
          if ((!it.isText && !under->isText) || faint) continue;
          if (picture && OverlapBy(it.bounds, under->bounds, slack))  // a picture over a text still in sight
            add(DrawFault::Kind::TextUnderPicture, under->path,
                Format("\"{}\" at {} under {} at {}", under->text, Text(under->bounds), it.path, Text(it.bounds)));
          else if (inPart(it, *under) && !(it.isText && FillUnderItsFigure(*under, it)))
            overlaps(under->isText ? *under : it, under->isText ? it : *under);
        }
        // A text standing free over the world (a banner) must not cut across the edge of a solid
        // world shape either (a cell of the arena right above a window reads as the window's own
        // edge). Pictures and outlines are left out: their bounds are mostly empty.
        if (it.isText && !onPanel)
          for (const DrawnItem* w : worldItems)
            if (w->opaque && w->area >= 0.9f * w->bounds.w * w->bounds.h && inPart(it, *w)) {
              overlaps(it, *w);
              break;
            }
      }
      // What an opaque item covers wholly is hidden: nothing can overlap it any more. A screen-wide
      // item (a window's shade) puts whatever came before behind glass, as a backdrop.
      auto hidden = [&](const DrawnItem* under) { return !LeavesBy(under->bounds, it.bounds, 0); };
      if (!LeavesBy(screenRect, it.bounds, slack)) {
        screenItems.clear();
        worldItems.clear();
      } else if (it.opaque) {
        std::erase_if(screenItems, hidden);
        std::erase_if(worldItems, hidden);
      }
      screenItems.push_back(&it);
      lastScreen = &it;
      if (!it.isText) continue;
      if (!it.missingGlyphs.empty())
        add(DrawFault::Kind::TextLacksGlyphs, it.path, Format("\"{}\" shows {} as boxes", it.text, it.missingGlyphs));
      if (it.rect && LeavesBy(it.bounds, *it.rect, slack))
        add(DrawFault::Kind::TextLeavesRect, it.path,
            Format("\"{}\" drawn at {} in {}", it.text, Text(it.bounds), Text(*it.rect)));
      if (LeavesBy(it.bounds, screenRect, slack))
        add(DrawFault::Kind::TextLeavesScreen, it.path, Format("\"{}\" drawn at {}", it.text, Text(it.bounds)));
      continue;
    }
    worldItems.push_back(&it);
    if (!lastScreen) continue;  // the world before every canvas, as it should be
    for (const DrawnItem* s : screenItems)
      if (Overlap(it.bounds, s->bounds)) {
        add(DrawFault::Kind::WorldOverScreen, it.path, Format("over {} at {}", s->path, Text(s->bounds)));
        break;
      }
  }
  return faults;
}

}  // namespace engine
