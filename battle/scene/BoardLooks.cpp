/*
 * Gives houses, soldiers and workers their pictures as they are announced by the subject registry.
 * OnEnable subscribes to that notice, Do picks glyph, size and side colour from the component it
 * finds, and Dress builds the picture as child objects. Inject has to come before OnEnable, which
 * dereferences the registry pointer.
 */
#include "battle/scene/BoardLooks.h"

#include "battle/board/House.h"
#include "battle/units/Unit_Soldat.h"
#include "battle/units/Unit_Worker.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteService.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

namespace {

constexpr int kPixels = 64;

engine::SpriteRenderer& Sprite(engine::Object& o, const std::string& glyph, float size, int order) {
  auto& look = o.AddComponent<engine::SpriteRenderer>();
  // A headless run has no sprite service: the glyph's name stands for its picture.
  if (auto* sprites = o.scene().container().TryResolve<engine::ISpriteService>()) look.sprite = sprites->Glyph(glyph, kPixels);
  else look.sprite.name = glyph;
  // A glyph is 64 pixels, so size 2.4 gives about 26.7 pixels per unit and the picture spans 2.4
  // world units.
  look.pixelsPerUnit = kPixels / size;
  look.orderInLayer = order;
  return look;
}

const char* GlyphOf(TypeHouse kind) {
  switch (kind) {
    case TypeHouse::Base: return "🏰";
    case TypeHouse::Sklad: return "📦";
    case TypeHouse::Tower: return "🗼";
    case TypeHouse::Barrack: return "⛺";
    case TypeHouse::Beacon: return "🚩";
    default: return "?";
  }
}

}  // namespace

void BoardLooks::Dress(engine::Object& o, const std::string& glyph, float size, engine::Color disc, int order) {
  // The default disc colour has alpha 0 and adds no disc. Otherwise size 1.5 at order 10 gets a
  // disc of 1.95 at order 9, just behind its glyph.
  if (disc.a > 0) {
    engine::Object& under = o.scene().CreateObject("Disc", &o);
    Sprite(under, "●", size * 1.3f, order - 1).color = disc;
  }
  // Do looks for this exact name to tell that a subject is already dressed, so the two must change
  // together.
  engine::Object& top = o.scene().CreateObject("Look", &o);
  top.transform().SetLocalPosition({0, 0, -0.01f});
  Sprite(top, glyph, size, order);
}

void BoardLooks::Inject(engine::Container& c) { subjects = &c.Resolve<ISubjectManager>(); }

void BoardLooks::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnInitGameSubject>(subjects->OnInitGameSubject());
}

void BoardLooks::Do(GameSubject& s) {
  engine::Object& o = s.object();
  for (engine::Transform* child : o.transform().Children())
    if (child->object().Name() == "Look") return;  // a subject filed again keeps its picture
  engine::Color side = s.isMy ? kMy : kEnemy;
  // Units use order 20 and houses 10, so units draw in front. A subject with none of these
  // components stays without a picture.
  if (auto* house = o.GetComponent<House>()) {
    float size = house->typeHouse == TypeHouse::Base ? 2.4f : 1.5f;
    Dress(o, GlyphOf(house->typeHouse), size, side, 10);
  } else if (o.GetComponent<Unit_Soldat>()) {
    Dress(o, "⚔", 0.55f, side, 20);
  } else if (o.GetComponent<Unit_Worker>()) {
    Dress(o, "•", 0.45f, side, 20);
  }
}

}  // namespace zonehold
