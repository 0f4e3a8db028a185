/*
 * Keeps three things in step for each side: the list of houses, the zones in `territory` and the
 * outline objects on the ground. Add and Minus change the list and the territory and then redraw,
 * while the placement queries read the territory directly. Inject must come before any claim,
 * since the radius is read through houseSaver. Claims made before Init are stored and get drawn by
 * it.
 */
#include "battle/map/ZonaMM.h"

#include <algorithm>
#include <stdexcept>

#include "battle/board/House.h"
#include "battle/records/HouseSaver.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/PathRenderer.h"

namespace zonehold {

namespace {

// The house's handle names its zones in the territory.
uint64_t Owner(const House& house) {
  // The generation fills the high 32 bits and the index the low ones: generation 3, index 7 gives
  // 0x300000007. A later house that reuses an index under another generation therefore gets a
  // different owner key.
  const engine::HandleId id = house.Id();
  return (uint64_t(id.generation) << 32) | id.index;
}

}  // namespace

ZonaMM::ZonaMM() {
  spline_my.reserve(kSplineSlots);
  spline_enemy.reserve(kSplineSlots);
}

void ZonaMM::Inject(engine::Container& container) {
  houseSaver = &container.Resolve<HouseSaver>();
  physics.Resolve(container);
  // Without physics the mask stays 0 and IS_canBuildHere skips the collider test.
  if (physics) layers_forBuild = physics->Mask({"Forest", "ForBuilding", "ZonaArena"});
}

// Whichever way the object is made, it leaves here with a PathRenderer; UpdateZonaVizual relies on
// that and uses the component without a null check.
engine::Object& ZonaMM::MakeSpline(bool isMy) {
  const std::string& name = isMy ? splineTemplate_my : splineTemplate_enemy;
  engine::Runtime& world = runtime();
  engine::Object* o = nullptr;
  if (world.HasTemplate(name)) {
    o = &world.Instantiate(name, &object());
  } else {
    o = &object().scene().CreateObject(name, &object());
  }
  if (!o->GetComponent<engine::PathRenderer>()) o->AddComponent<engine::PathRenderer>();
  o->transform().SetRotation({});
  o->SetActive(false);
  return *o;
}

void ZonaMM::Init() {
  if (isInit) return;
  isInit = true;
  for (bool isMy : {true, false}) {
    const std::string& name = isMy ? splineTemplate_my : splineTemplate_enemy;
    if (!runtime().HasTemplate(name))
      engine::Log::Warning("ZonaMM: no outline template \"{}\"; the outline is drawn plain", name);
    std::vector<engine::Object*>& splines = isMy ? spline_my : spline_enemy;
    while (splines.size() < kSplineSlots) splines.push_back(&MakeSpline(isMy));
  }
  // Zones claimed before Init (none in a match) are drawn now.
  Redraw(true);
  Redraw(false);
}

M2Model ZonaMM::Get_M2Model(engine::Vec2 center, double radiusZona) { return M2ZonePolygon::Create(center, radiusZona); }

void ZonaMM::Add_Zona(House& house, bool isMy) { Add(house, isMy); }
void ZonaMM::Minus_Zona(House& house, bool isMy) { Minus(house, isMy); }

void ZonaMM::Add(House& house, bool isMy) {
  float radiusZona = 0;
  try {
    radiusZona = houseSaver->Get_Table(house.typeHouse).radiusZona;
  } catch (const std::out_of_range&) {
    engine::Log::Error("ZonaMM: {} has no house row; it claims no zone", house.Path());
    return;
  }
  if (radiusZona == 0) return;
  const uint64_t owner = Owner(house);
  // The count is compared before and after to detect a refusal. If it does not grow, the house is
  // not listed, so each list entry stands for a zone that was really added.
  const size_t before = territory.ZoneCount(isMy);
  // The territory unites the zone with the side and cuts the other side's land away.
  territory.Add_Zona(owner, isMy, house.Pos2(), radiusZona);
  if (territory.ZoneCount(isMy) == before) return;  // refused by the geometry (logged there)
  (isMy ? ListHouse_my : ListHouse_enemy).push_back(house);
  house.m2Model_forZona = territory.Polygon(owner, isMy);
  // The new zone is trimmed by the other side's land, not the reverse, so only this side's outline
  // changes.
  Redraw(isMy);
}

// Removes one list entry per call, so a house claimed twice must be given back twice. Both sides
// are redrawn because freed land can fall to a zone of the other side that it had cut.
void ZonaMM::Minus(House& house, bool isMy) {
  std::vector<engine::Handle<House>>& list = isMy ? ListHouse_my : ListHouse_enemy;
  auto it = std::find(list.begin(), list.end(), engine::Handle<House>(house));
  if (it == list.end()) return;
  list.erase(it);
  territory.Minus_Zona(Owner(house), isMy);
  Redraw(true);
  Redraw(false);
}

bool ZonaMM::IS_InSide(bool isMy, engine::Vec2 posMir, float radius) const {
  M2SideDraw& side = territory.Side(isMy);
  return radius > 0 ? side.IS_RadiusInSide(posMir, radius) : side.IS_pointInSide(posMir);
}

bool ZonaMM::IS_canBuildHere(float radius, bool isMy, engine::Vec2 posMir) const {
  if (physics && physics->OverlapCircle(posMir, radius, layers_forBuild)) return false;
  // No radius is passed on: the circle must be clear of colliders, but only the centre has to lie
  // in the territory, so a house may overhang the border.
  return IS_InSide(isMy, posMir);
}

void ZonaMM::Redraw(bool isMy) {
  // The path objects are made at Init; until then there is nothing to draw on.
  if (isInit) UpdateZonaVizual(territory.Side(isMy), isMy ? spline_my : spline_enemy);
}

void ZonaMM::UpdateZonaVizual(M2SideDraw& side, std::vector<engine::Object*>& splines) {
  const std::vector<M2Perimetr>& loops = side.Get_listM2Perimetr();
  listSplinePoint.clear();
  // Everything is switched off first and only the objects in use come back on: with 10 objects and
  // 3 loops, 7 stay inactive.
  for (engine::Object* s : splines) s->SetActive(false);
  // The side is recognised by the vector's address, so callers must pass the member itself; a copy
  // of spline_my would count as the enemy's.
  const bool isMy = &splines == &spline_my;
  for (size_t i = 0; i < loops.size(); ++i) {
    // More loops than path objects: one more object per loop, so every loop is drawn.
    if (i >= splines.size()) splines.push_back(&MakeSpline(isMy));
    listSplinePoint.clear();
    engine::Object& spline = *splines[i];
    spline.SetActive(true);
    // A start far outside the map, so that the first point of a loop passes the distance test.
    engine::Vec3 last{10000, 10000, 10000};
    for (const M2PointRef& p : loops[i].listPointTHSNIZ) {
      // Moves the origin from the corner of the working square to the map's centre: 620 becomes
      // 120.
      const float x = static_cast<float>(p->pos2d.x) - 500.0f;
      const float y = static_cast<float>(p->pos2d.y) - 500.0f;
      const engine::Vec3 at{x, y, kOutlineZ};
      const float dx = at.x - last.x, dy = at.y - last.y, dz = at.z - last.z;
      // Compares squares, 0.25 * 0.25 = 0.0625, measured from the last kept point. With points 0.1
      // apart, those at 0.1 and 0.2 are dropped and the one at 0.3 is kept.
      if (dx * dx + dy * dy + dz * dz < kOutlineStep * kOutlineStep) continue;
      last = at;
      listSplinePoint.push_back({at});
    }
    pathPoints.clear();
    for (const SplinePoint& p : listSplinePoint) pathPoints.push_back(p.position);
    auto* path = spline.GetComponent<engine::PathRenderer>();
    // The points are map coordinates, so the object's own transform must not shift them.
    path->useWorldSpace = true;
    path->SetPoints(pathPoints);
  }
}

}  // namespace zonehold
