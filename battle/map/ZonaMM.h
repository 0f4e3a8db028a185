#pragma once
// The match's territory service: each side holds one region made of the twelve-sided zones of its
// working bases, beacons and towers. A house claims its zone when its working sub-state begins and
// gives it back when that ends; land a side already holds stays with it, so a new zone takes only
// free land, and a zone given back rebuilds both sides. Placement and the opponent ask whether a
// point or a circle lies in a side's territory, and whether a house may stand at a point (the one
// placement rule), and each side's outline is drawn as paths on the ground, one path object per
// outline loop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Optional.h"
#include "framework/core/AbstractService.h"
#include "geometry/M2Territory.h"

namespace engine {
class Object;
class PathRenderer;
class Physics2D;
}  // namespace engine

namespace zonehold {

class House;
class HouseSaver;

class ZonaMM : public AbstractService<ZonaMM> {
 public:
  /// Outline path objects made per side at Init; a side with more loops gets more on demand.
  static constexpr int kSplineSlots = 10;
  /// The outline's height over the ground.
  static constexpr float kOutlineZ = -0.01f;
  /// Outline points closer than this to the last kept one are dropped.
  static constexpr float kOutlineStep = 0.25f;

  /// One point of an outline path as it is handed to the path object.
  struct SplinePoint {
    engine::Vec3 position;
    engine::Vec3 tangent{0, 0, -1};
    engine::Vec3 normal{0, 0, -1};
    float size = 1;
    engine::Color color = engine::Color::White();
  };

  // Editor data: the templates of the two sides' outline path objects (a PathRenderer on the
  // root). A template that is not registered gives plain white paths (logged once at Init).
  std::string splineTemplate_my = "ZonaOutline_my";
  std::string splineTemplate_enemy = "ZonaOutline_enemy";

  ZonaMM();
  void Inject(engine::Container& container) override;

  /// Makes the outline path objects of both sides (inactive). Once per scene; again does nothing.
  void Init();

  /// The zone polygon of one house around a map point, in the geometry's working square. A zone
  /// reaching past the square, or too small to hold land, is an empty model (logged).
  static M2Model Get_M2Model(engine::Vec2 center, double radiusZona);

  /// Claims the house's zone for a side: a kind of radius 0, a kind without a row or a zone the
  /// geometry refuses claims nothing and is not listed. A house already listed is listed again.
  virtual void Add_Zona(House& house, bool isMy);
  /// Gives back one listed zone of the house and rebuilds both sides; an unlisted house is ignored.
  virtual void Minus_Zona(House& house, bool isMy);
  /// Whether `posMir` lies inside the territory of side `isMy` or, for a positive `radius`, the
  /// circle of `radius` around it touches it (the centre or one of eight points on the circle).
  virtual bool IS_InSide(bool isMy, engine::Vec2 posMir, float radius = 0) const;
  bool IS_pointInZona_my(engine::Vec2 posMir) const { return IS_InSide(true, posMir); }
  bool IS_pointInZona_enemy(engine::Vec2 posMir) const { return IS_InSide(false, posMir); }
  bool IS_RadiusInSide_my(engine::Vec2 posMir, float radius) const { return IS_InSide(true, posMir, radius); }
  bool IS_RadiusInSide_enemy(engine::Vec2 posMir, float radius) const { return IS_InSide(false, posMir, radius); }
  /// The placement rule of every house: whether a house of clearance `radius` may stand at `posMir`
  /// for side `isMy`: no forest, building or arena collider ("Forest", "ForBuilding", "ZonaArena")
  /// within `radius` of the point, and the point inside the side's territory. A board without
  /// physics has no colliders to keep clear of.
  bool IS_canBuildHere(float radius, bool isMy, engine::Vec2 posMir) const;

  /// Zones listed per side (a house listed twice counts twice).
  int CountZona(bool isMy) const { return static_cast<int>((isMy ? ListHouse_my : ListHouse_enemy).size()); }
  const std::vector<engine::Handle<House>>& ListHouse(bool isMy) const { return isMy ? ListHouse_my : ListHouse_enemy; }
  M2SideDraw& Side(bool isMy) { return territory.Side(isMy); }
  /// A side's outline path objects, the first kSplineSlots made at Init (empty before).
  const std::vector<engine::Object*>& Splines(bool isMy) const { return isMy ? spline_my : spline_enemy; }

  /// Redraws one side's outline: loop i on path object i, the others inactive.
  void UpdateZonaVizual(M2SideDraw& side, std::vector<engine::Object*>& splines);

 private:
  void Add(House& house, bool isMy);
  void Minus(House& house, bool isMy);
  void Redraw(bool isMy);
  engine::Object& MakeSpline(bool isMy);

  HouseSaver* houseSaver = nullptr;  // the house rows' zone radii
  engine::Optional<engine::Physics2D> physics;
  uint32_t layers_forBuild = 0;  // what a house keeps clear of
  bool isInit = false;
  std::vector<engine::Object*> spline_my, spline_enemy;
  /// The region geometry is not const even where it only answers (it builds caches lazily).
  mutable M2Territory territory;
  std::vector<engine::Handle<House>> ListHouse_my, ListHouse_enemy;
  std::vector<SplinePoint> listSplinePoint;
  std::vector<engine::Vec3> pathPoints;
};

}  // namespace zonehold
