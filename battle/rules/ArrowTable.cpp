/*
 * Turns table rows into the objects a pool copies from. Rows are read from JSON, each is
 * registered as a runtime template under a name derived from its pool kind, and prototypes are
 * then instantiated under a pool object by that name alone. RegisterTemplates therefore has to run
 * before AddPrototypes.
 */
#include "battle/rules/ArrowTable.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderApi.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pools/OnePoolElem.h"
#include "framework/pools/TimePoolElem.h"
#include "framework/pools/TypePool.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

namespace {
TimePoolElem& Timed(engine::Object& root, float timeHide) {
  auto& timed = root.AddComponent<TimePoolElem>();
  timed.timeHide = timeHide;
  return timed;
}
}  // namespace

void from_data(const engine::DataReader& r, ArrowTable& t) {
  r.GetKind("typePool", t.typePool, kEveryPooledKind);
  r.GetOptional("countPool", t.countPool, {1, kMaxPoolCount});
  r.Get("sprite", t.sprite);
  r.GetOptional("size", t.size, {0.01, 100});
  r.WarnUnknownKeys();
}

std::vector<ArrowTable> ArrowTable::LoadTables(engine::EditorData& data) {
  return LoadTableFile<ArrowTable>(data, "tables/arrows.json");
}

void ArrowTable::RegisterTemplates(engine::Runtime& runtime, const std::vector<ArrowTable>& rows) {
  // The builder captures its row by value, so the template stays valid after the caller's vector
  // is gone.
  for (const ArrowTable& row : rows)
    runtime.RegisterTemplate(row.TemplateName(), [row](engine::Object& root, const nlohmann::json&) { Build(root, row); });
}

void ArrowTable::Build(engine::Object& root, const ArrowTable& row) {
  // An effect goes back to the pool by its own timer; an arrow or an icon when its user is done.
  OnePoolElem& element =
      IsTimedEffect(row.typePool) ? Timed(root, row.timeHide) : root.AddComponent<OnePoolElem>();
  element._typePool = row.typePool;
  element._countPool = row.countPool;
  auto& look = root.AddComponent<engine::SpriteRenderer>();
  constexpr int kPixels = 64;
  // A headless run has no sprite service: the glyph's name stands for its picture.
  if (auto* sprites = root.scene().container().TryResolve<engine::ISpriteService>())
    look.sprite = sprites->Glyph(row.sprite, kPixels);
  else
    look.sprite.name = row.sprite;
  // The glyph is drawn 64 pixels wide, so size 0.5 gives 128 pixels per unit and 64 / 128 = 0.5
  // units across. A size of 0 or less falls back to one unit and avoids the division.
  look.pixelsPerUnit = row.size > 0 ? kPixels / row.size : kPixels;
}

void ArrowTable::AddPrototypes(engine::Object& pool, const std::vector<ArrowTable>& rows) {
  for (const ArrowTable& row : rows) pool.scene().runtime().Instantiate(row.TemplateName(), &pool);
}

}  // namespace zonehold
