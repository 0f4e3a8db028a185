/*
 * Turns physics settings in scene data into 2D components in two stages. The from_data overloads
 * read a DataReader into plain field structs; AddBody2D and AddShape2D later build a component on
 * an object from such a struct and return a reference to it. The structs are the sole link between
 * the stages, so a setting needs both a read and a matching setter or constructor argument to take
 * effect.
 */
#include "engine/physics2d/PhysicsData.h"

#include "engine/core/Object.h"
#include "engine/physics/FieldReaders.h"
#include "engine/physics2d/Shape2D.h"

namespace engine {

namespace {

using namespace physics_detail;

// Reads [x, y] at `key` into `out`; anything else is reported and `out` kept.
void GetVec2(const DataReader& r, const char* key, Vec2& out) {
  float v[2];
  // v has no initial values, so it is read only once GetNumbers has succeeded.
  if (GetNumbers(r, key, v, 2, "a pair of numbers [x, y]")) out = {v[0], v[1]};
}

}  // namespace

void from_data(const DataReader& r, Body2DFields& f) {
  GetChoice(r, "type", f.type,
            {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}});
  r.GetOptional("mass", f.mass);
  r.GetOptional("gravityScale", f.gravityScale);
  r.GetOptional("linearDamping", f.linearDamping);
  r.GetOptional("angularDamping", f.angularDamping);
  r.GetOptional("freezeRotation", f.freezeRotation);
}

Body2D& AddBody2D(Object& o, const Body2DFields& f) {
  auto& b = o.AddComponent<Body2D>(f.type);
  b.SetMass(f.mass);
  b.SetGravityScale(f.gravityScale);
  b.SetLinearDamping(f.linearDamping);
  b.SetAngularDamping(f.angularDamping);
  b.SetFreezeRotation(f.freezeRotation);
  return b;
}

void from_data(const DataReader& r, Shape2DFields& f) {
  using K = Shape2DFields::Kind;
  GetChoice(r, "shape", f.kind, {{"circle", K::Circle}, {"box", K::Box}, {"polygon", K::Polygon}});
  r.GetOptional("radius", f.radius);
  GetVec2(r, "size", f.size);
  GetVec2(r, "offset", f.offset);
  if (r.Has("points")) {
    DataReader points = r.Child("points");
    if (!points.Json().is_array()) {
      r.Report("points", "is not an array of [x, y] pairs");
    } else {
      std::vector<Vec2> read;
      bool ok = true;
      for (size_t i = 0; i < points.Size() && ok; ++i) {
        const nlohmann::json& p = points.Json()[i];
        // The order matters: the array and size tests must pass before p[0] and p[1] are indexed.
        ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
        if (ok) read.push_back({p[0].get<float>(), p[1].get<float>()});
      }
      // All or nothing: for [[0,0],[1,0],[2]] the third entry has one element, so the loop stops
      // and f.points keeps its earlier value. An empty array passes and leaves no points.
      if (ok)
        f.points = std::move(read);
      else
        r.Report("points", "is not an array of [x, y] pairs");
    }
  }
  r.GetOptional("trigger", f.trigger);
  r.GetOptional("friction", f.friction);
  r.GetOptional("bounciness", f.bounciness);
}

Shape2D& AddShape2D(Object& o, const Shape2DFields& f) {
  // Inside a template build the collider is made once, at activation; on a live object each
  // setter below remakes it (before any step, so no notices come of it).
  Shape2D* s = nullptr;
  // Just one of size, points and radius is used, by kind; the setters below apply to all three. A
  // new kind needs its own case, as s starts null and is dereferenced afterwards.
  switch (f.kind) {
    case Shape2DFields::Kind::Box: s = &o.AddComponent<BoxShape2D>(f.size); break;
    case Shape2DFields::Kind::Polygon: s = &o.AddComponent<PolygonShape2D>(f.points); break;
    case Shape2DFields::Kind::Circle: s = &o.AddComponent<CircleShape2D>(f.radius); break;
  }
  s->SetFriction(f.friction);
  s->SetBounciness(f.bounciness);
  s->SetOffset(f.offset);
  s->SetTrigger(f.trigger);
  return *s;
}

}  // namespace engine
