#pragma once
// Small view parts of the menu's card, base and profile screens: an image that shows one glyph of
// the art font, and a grid that places its active children in rows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace zonehold {

/// Sets the image on its object to the glyph when it is created (nothing headless, without sprites).
class GlyphPicture : public engine::Component {
 public:
  std::string glyph;
  void Inject(engine::Container& c) override { sprites_.Resolve(c); }
  void OnCreate() override {
    if (auto* img = object().GetComponent<engine::Image>(); img && sprites_ && !glyph.empty())
      img->SetSprite(sprites_->Glyph(glyph));
  }

 private:
  // Absent headless (nothing is drawn).
  engine::Optional<engine::ISpriteService> sprites_;
};

/// Places the active children, top-left first, `columns` to a row.
class GridPlacer : public engine::Component {
 public:
  GridPlacer() { WantCallbacks(kUpdate); }
  int columns = 4;
  engine::Vec2 cell{100, 100};
  float spacing = 10;
  void Update() override {
    int i = 0;
    for (engine::Transform* child : object().transform().Children()) {
      if (!child->object().ActiveSelf()) continue;
      if (auto* r = engine::UiRect::Of(child->object())) {
        engine::Vec2 at{static_cast<float>(i % columns) * (cell.x + spacing),
                        -static_cast<float>(i / columns) * (cell.y + spacing)};
        // Only a change is written, so a settled grid costs no layout work.
        if (!(r->AnchoredPosition() == at) || !(r->SizeDelta() == cell) || !(r->Pivot() == engine::Vec2{0, 1}) ||
            !(r->AnchorMin() == engine::Vec2{0, 1}) || !(r->AnchorMax() == engine::Vec2{0, 1})) {
          r->SetAnchors({0, 1}, {0, 1});
          r->SetPivot({0, 1});
          r->SetSizeDelta(cell);
          r->SetAnchoredPosition(at);
        }
      }
      ++i;
    }
  }
};

}  // namespace zonehold
