/*
 * Builds UI objects in layers: Element and Fill create a child with its rectangle, and the other
 * element builders start from one of them and then adjust anchors or add components. The two
 * canvas makers create their own objects. The builders hand back a reference to the part a caller
 * is likely to go on setting up.
 */
#include "framework/ui/UiBuild.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/overlays/UI_SafeZona.h"

namespace zonehold::ui_build {

using namespace engine;

UiRect& Element(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object& o = parent.scene().CreateObject(name, &parent);
  auto& r = o.AddComponent<UiRect>();
  r.SetAnchors(anchor, anchor);
  // With the pivot on the anchor, `pos` is measured between like points: anchor (1, 1) and pos
  // (-10, -10) put the top right corner 10 units inside the parent's.
  r.SetPivot(anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return r;
}

UiRect& Fill(Object& parent, const std::string& name) {
  Object& o = parent.scene().CreateObject(name, &parent);
  auto& r = o.AddComponent<UiRect>();
  r.Stretch();
  return r;
}

UiRect& InColumn(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  return ToColumn(Element(parent, name, anchor, pos, size));
}

UiRect& ToColumn(UiRect& r) {
  Vec2 anchor = r.AnchorMin(), pos = r.AnchoredPosition();
  r.SetAnchors({0.5f, anchor.y}, {0.5f, anchor.y});
  // Only the anchor moves to the middle; the pivot stays, so the shift must make up for half the
  // column. Anchor x 1 with pos x -10 becomes 0.5 * 540 - 10 = 260 from the centre, 10 short of
  // the column's edge at 270.
  r.SetAnchoredPosition({pos.x + (anchor.x - 0.5f) * kScreen.x, pos.y});
  return r;
}

UiRect& Band(Object& parent, const std::string& name, bool top, float at, float height, float beyond) {
  float edge = top ? 1.0f : 0.0f;
  // The extra height goes outward only. A top band with at -10, height 50 and beyond 29 is placed
  // at 19 and is 79 high, so its lower edge stays at -60, just as without `beyond`.
  UiRect& r = Element(parent, name, {0.5f, edge}, {0, top ? at + beyond : at - beyond}, {0, height + beyond});
  // Element gives both sides one anchor; spreading them from 0 to 1 makes the zero width mean the
  // parent's full width.
  r.SetAnchors({0, edge}, {1, edge});
  return r;
}

UiRect& SafePanel(Object& parent, const std::string& name, float top, float bottom) {
  UiRect& r = Fill(parent, name);
  auto& zone = r.object().AddComponent<UI_SafeZona>();
  zone.topMargin = top;
  zone.bottomMargin = bottom;
  return r;
}

Image& Paint(Object& o, Color color, bool raycast) {
  auto& image = o.AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

Label& Text(Object& parent, const std::string& name, std::string text, float size, Color color) {
  UiRect& r = Fill(parent, name);
  auto& label = r.object().AddComponent<Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(TextAlign::Center);
  label.SetColor(color);
  // The label takes no pointer, so a caption does not cover the button image beneath it.
  label.SetRaycastTarget(false);
  return label;
}

Label& FitsItsBox(Label& label) {
  label.SetRichText(false);
  label.SetShrinkToFit(true);
  return label;
}

Button& MakeButton(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                   const std::string& caption, float textSize) {
  UiRect& r = Element(parent, name, anchor, pos, size);
  Image& image = Paint(r.object(), color);
  auto& button = r.object().AddComponent<Button>();
  button.SetTargetGraphic(&image);
  // An empty caption creates no child at all, which leaves the button free for other content.
  if (!caption.empty()) Text(r.object(), "Caption", caption, textSize);
  return button;
}

Object& MakeCanvas(Object& parent, const std::string& name, int sortingOrder) {
  Object& o = parent.scene().CreateObject(name, &parent);
  o.AddComponent<UiRect>();
  auto& canvas = o.AddComponent<Canvas>();
  canvas.SetReferenceResolutionFit(kScreen);
  canvas.SetSortingOrder(sortingOrder);
  return o;
}

Canvas& MakeWorldCanvas(Object& parent, const std::string& name, Vec2 size, float worldUnit) {
  Object& o = parent.scene().CreateObject(name, &parent);
  // The scale turns canvas units into world units: a size of 200 at a `worldUnit` of 0.01 is 2
  // units wide under an unscaled parent.
  o.transform().SetLocalScale({worldUnit, worldUnit, worldUnit});
  o.AddComponent<UiRect>().SetSizeDelta(size);
  auto& canvas = o.AddComponent<Canvas>();
  canvas.SetRenderMode(RenderMode::World);
  canvas.SetSortingOrder(kWorldCanvasOrder);
  // What it shows stands over the map: the map's drags and taps go through it.
  o.AddComponent<UiGroup>().SetBlocksRaycasts(false);
  return canvas;
}

}  // namespace zonehold::ui_build
