#pragma once
// The menu scene's window frame and colours, shared by the builders of its parts.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/SceneState.h"
#include "framework/overlays/UI_SafeZona.h"
#include "framework/windows/ButtonWindClose.h"
#include "framework/windows/CanvasController.h"
#include "framework/windows/TypeWind.h"
#include "framework/windows/WindStd.h"
#include "meta/cards/GlyphPicture.h"
#include "meta/hub/MetaUi.h"

namespace zonehold::meta_ui {

inline constexpr engine::Color kBackdrop = engine::Color::Rgba8(30, 40, 66);
inline constexpr engine::Color kBar = engine::Color::Rgba8(18, 24, 40);
inline constexpr engine::Color kPanel = engine::Color::Rgba8(44, 58, 92);
inline constexpr engine::Color kGold = engine::Color::Rgba8(255, 214, 102);
inline constexpr engine::Color kGreen = engine::Color::Rgba8(70, 180, 90);
inline constexpr engine::Color kTabActive = engine::Color::Rgba8(64, 110, 200);
inline constexpr engine::Color kDim = engine::Color::Rgba8(150, 160, 185);
inline constexpr engine::Color kGemBlue = engine::Color::Rgba8(110, 220, 255);
// A bar that carries its figure on it: a mid-grey track, so that one dark text reads on the track
// and on a bright fill alike.
inline constexpr engine::Color kTextTrack = engine::Color::Rgba8(120, 128, 150);
inline constexpr engine::Color kTrackText = engine::Color::Rgba8(14, 18, 30);
// The symbols of the values, the same wherever they are shown (the match's result windows too).
inline constexpr const char* kCupGlyph = "\xF0\x9F\x8F\x86";         // a trophy
inline constexpr const char* kExperienceGlyph = "\xE2\xAD\x90";       // a star
inline constexpr const char* kKeyGlyph = "\xF0\x9F\x94\x91";         // a key
inline constexpr const char* kGemGlyph = "\xF0\x9F\x92\x8E";         // a gem stone
inline constexpr const char* kHammerGlyph = "\xF0\x9F\x94\xA8";      // a hammer

// Heights of the bars, in canvas units.
inline constexpr float kTopBar = 90;
inline constexpr float kTabBar = 110;

/// An image of one glyph of the art font (an emoji), kept in proportion, on a child of `parent`.
inline engine::Image& Glyph(engine::Object& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                            engine::Vec2 size, const std::string& glyph) {
  engine::UiRect& r = Element(parent, name, anchor, pos, size);
  engine::Image& img = Paint(r.object(), engine::Color::White(), false);
  img.SetPreserveAspect(true);
  r.object().AddComponent<GlyphPicture>().glyph = glyph;
  return img;
}

inline engine::Object& ObjectUnder(engine::Object& parent, const std::string& name) {
  return parent.scene().CreateObject(name, &parent);
}

/// A window of `kind` under `winds`: the window component, and below it its own state with an
/// opaque full-screen canvas between the bars (or over everything) that follows the state.
/// Returns the body the window's views go in.
template <class W = WindStd>
engine::Object& MakeWindow(engine::Object& winds, TypeWind kind, const std::string& name, bool betweenBars,
                           engine::Color backdrop = kBackdrop) {
  engine::Object& w = ObjectUnder(winds, name);
  auto& wind = w.AddComponent<W>();
  wind.typeWind = kind;
  wind.betweenBars = betweenBars;
  engine::Object& panel = ObjectUnder(w, "Panel");
  panel.CreateContainer();
  panel.AddComponent<engine::UiRect>();
  auto& canvas = panel.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolutionFit(kScreen);
  panel.AddComponent<engine::UiGroup>();
  panel.AddComponent<SceneState>();
  panel.AddComponent<CanvasController>();
  // A window over everything shades the whole screen, its cut-outs too; what it shows keeps clear of
  // them, as the bars' items do (a window between the bars keeps to the bars).
  if (!betweenBars) Paint(Fill(panel, "Shade").object(), backdrop);
  engine::UiRect& body = SafePanel(panel, "Body", kCutoutTop, kCutoutBottom);
  if (betweenBars) {
    auto* zone = body.object().GetComponent<UI_SafeZona>();
    zone->bottomFlush = kTabBar;
    zone->topFlush = -kTopBar;
    body.SetOffsetMin({0, kTabBar});
    body.SetOffsetMax({0, -kTopBar});
  }
  // (Clear over the shade: it still takes the taps it covers.)
  Paint(body.object(), betweenBars ? backdrop : engine::Color{0, 0, 0, 0});
  return body.object();
}

/// The window's close control, in the body's upper right corner.
inline engine::Button& CloseButton(engine::Object& body) {
  engine::UiRect& close = Element(body, "Close", {1, 1}, {-14, -14}, {56, 56});
  Paint(close.object(), engine::Color::Rgba8(160, 60, 60));
  auto& button = close.object().AddComponent<engine::Button>();
  close.object().AddComponent<ButtonWindClose>();
  Text(close.object(), "Text", "X", 30);
  return button;
}

/// The window component of a body MakeWindow made.
template <class W>
W& WindowOf(engine::Object& body) {
  return *body.Parent()->Parent()->GetComponent<W>();
}

}  // namespace zonehold::meta_ui
