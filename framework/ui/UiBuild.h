#pragma once
// Small builders for the scenes' UI (the menu's and the battle's): elements placed by anchor, panels,
// labels and buttons.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Canvas;
}

namespace zonehold::ui_build {

/// The reference screen of the game's canvases, in canvas units. Every canvas shows the whole of it
/// (matched to the width on screens of its shape or taller, to the height on wider ones), and grows
/// along the other side.
inline constexpr engine::Vec2 kScreen{540, 960};
/// The room a tall screen's cut-outs take, in canvas units: at the top (camera, status bar) and at
/// the bottom (the home bar).
inline constexpr float kCutoutTop = 29;
inline constexpr float kCutoutBottom = 20;

/// A child of `parent` anchored at `anchor` (also its pivot), at `pos` from it, of `size`.
engine::UiRect& Element(engine::Object& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size);
/// A child that fills `parent`.
engine::UiRect& Fill(engine::Object& parent, const std::string& name);
/// As Element, with `anchor`'s x taken across a column of the reference width centred in `parent`: on
/// a parent of that width the same, and on a wider one (a canvas on a wide screen) what stands at a
/// side of the column stays beside the middle.
engine::UiRect& InColumn(engine::Object& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size);
/// Moves an element that Element placed (a button's) into that column, as InColumn places it.
engine::UiRect& ToColumn(engine::UiRect& r);
/// A band across the whole width of `parent` at its top (or bottom) edge, `at` from that edge (up
/// positive: a band below the top edge has a negative `at`), `height` high, and reaching `beyond` further out
/// (past a panel's edge to the screen's, over a cut-out).
engine::UiRect& Band(engine::Object& parent, const std::string& name, bool top, float at, float height,
                     float beyond = 0);
/// A child that fills `parent` and, on a tall screen, keeps `top` and `bottom` canvas units clear of
/// its upper and lower edges (UI_SafeZona), for the bars and windows at the screen's edges.
engine::UiRect& SafePanel(engine::Object& parent, const std::string& name, float top, float bottom);
/// An image of one colour on `o`.
engine::Image& Paint(engine::Object& o, engine::Color color, bool raycast = true);
/// A centred label filling a child of `parent`.
engine::Label& Text(engine::Object& parent, const std::string& name, std::string text, float size,
                    engine::Color color = engine::Color::White());
/// The one rule for a label whose text comes from data (a handle, a card's, a league's or an arena's
/// name): it shows the text as written (no markup) and, wider than its box, is drawn smaller to fit it.
engine::Label& FitsItsBox(engine::Label& label);
/// A button with a coloured image and a caption.
engine::Button& MakeButton(engine::Object& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, const std::string& caption, float textSize);
/// Shows or hides a view an editor may have left out.
inline void Show(const engine::Handle<engine::Object>& h, bool on) {
  if (engine::Object* o = h.Get()) o->SetActive(on);
}
/// Writes a label an editor may have left out.
inline void Write(const engine::Handle<engine::Label>& h, const std::string& text) {
  if (engine::Label* l = h.Get()) l->SetText(text);
}
/// A full-screen overlay canvas scaled to the reference screen.
engine::Object& MakeCanvas(engine::Object& parent, const std::string& name, int sortingOrder);

/// Where world canvases are drawn: after every camera, before every overlay canvas.
inline constexpr int kWorldCanvasOrder = -500;
/// A canvas in the world at `parent`'s place, of `size` canvas units (centred there), each
/// `worldUnit` world units: drawn after the cameras and below every overlay canvas, taking no
/// pointer. It draws nothing until it is given a camera (engine::Canvas::SetWorldCamera).
engine::Canvas& MakeWorldCanvas(engine::Object& parent, const std::string& name, engine::Vec2 size, float worldUnit);

}  // namespace zonehold::ui_build
