/*
 * Turns editor data into 3D bodies and colliders in two stages. The from_data overloads overlay
 * the keys that are present onto a fields struct, so whatever the struct held before serves as the
 * default. AddBody3D and AddCollider3D then create the component on the object and pass those
 * fields to its setters. No state is kept between calls, so one filled struct can build several
 * objects.
 */
#include "engine/physics3d/PhysicsData3D.h"

#include "engine/core/Object.h"
#include "engine/physics/FieldReaders.h"

namespace engine {

using namespace physics_detail;

namespace {

// Assigns all three components or none: `v` is uninitialised until GetNumbers succeeds, so it must
// not be read otherwise.
void GetVec3(const DataReader& r, const char* key, Vec3& out) {
  float v[3];
  if (GetNumbers(r, key, v, 3, "a list of three numbers [x, y, z]")) out = {v[0], v[1], v[2]};
}

void GetRule(const DataReader& r, const char* key, CombineRule& out) {
  GetChoice(r, key, out,
            {{"Average", CombineRule::Average}, {"Minimum", CombineRule::Minimum},
             {"Multiply", CombineRule::Multiply}, {"Maximum", CombineRule::Maximum}});
}

}  // namespace

void from_data(const DataReader& r, Body3DFields& f) {
  GetChoice(r, "type", f.type,
            {{"Dynamic", BodyType3D::Dynamic}, {"Kinematic", BodyType3D::Kinematic}, {"Static", BodyType3D::Static}});
  r.GetOptional("mass", f.mass);
  r.GetOptional("useGravity", f.useGravity);
  r.GetOptional("linearDamping", f.linearDamping);
  r.GetOptional("angularDamping", f.angularDamping);
  // The size is tested before the elements are indexed, and the locks change only as a whole:
  // [true, false] or [true, 0, false] is reported and leaves all three as they were.
  if (const nlohmann::json* given = r.Member("lockRotation")) {
    const nlohmann::json& v = *given;
    if (v.is_array() && v.size() == 3 && v[0].is_boolean() && v[1].is_boolean() && v[2].is_boolean())
      f.locks = {v[0].get<bool>(), v[1].get<bool>(), v[2].get<bool>()};
    else
      r.Report("lockRotation", "is not a list of three booleans [x, y, z]");
  }
}

Body3D& AddBody3D(Object& o, const Body3DFields& f) {
  auto& b = o.AddComponent<Body3D>(f.type);
  b.SetMass(f.mass);
  b.SetUseGravity(f.useGravity);
  b.SetLinearDamping(f.linearDamping);
  b.SetAngularDamping(f.angularDamping);
  b.SetLocks(f.locks);
  return b;
}

void from_data(const DataReader& r, Collider3DFields& f) {
  using K = Collider3DFields::Kind;
  GetChoice(r, "shape", f.kind, {{"box", K::Box}, {"sphere", K::Sphere}, {"capsule", K::Capsule}, {"mesh", K::Mesh}});
  GetVec3(r, "size", f.size);
  r.GetOptional("radius", f.radius);
  r.GetOptional("height", f.height);
  r.GetOptional("axis", f.axis);
  // Checked even when the key is absent, so `axis` leaves here as 0, 1 or 2; a given 3 is reported
  // and becomes 1.
  if (f.axis < 0 || f.axis > 2) {
    r.Report("axis", "is not 0, 1 or 2");
    f.axis = 1;
  }
  r.GetOptional("convex", f.convex);
  GetVec3(r, "center", f.center);
  r.GetOptional("trigger", f.trigger);
  // A partial material is fine: with only "friction" given, bounciness and both combine rules keep
  // their values.
  if (r.Has("material")) {
    DataReader m = r.Child("material");
    m.GetOptional("friction", f.material.friction);
    m.GetOptional("bounciness", f.material.bounciness);
    GetRule(m, "frictionCombine", f.material.frictionCombine);
    GetRule(m, "bounceCombine", f.material.bounceCombine);
  }
}

Collider3D& AddCollider3D(Object& o, const Collider3DFields& f) {
  Collider3D* c = nullptr;
  // Every Kind must set `c`, which is dereferenced after the switch, so a new Kind needs its own
  // case.
  switch (f.kind) {
    case Collider3DFields::Kind::Sphere: c = &o.AddComponent<SphereCollider3D>(f.radius); break;
    case Collider3DFields::Kind::Capsule: c = &o.AddComponent<CapsuleCollider3D>(f.radius, f.height, f.axis); break;
    case Collider3DFields::Kind::Mesh: {
      auto& m = o.AddComponent<MeshCollider3D>();
      m.SetConvex(f.convex);
      c = &m;
      break;
    }
    case Collider3DFields::Kind::Box: c = &o.AddComponent<BoxCollider3D>(f.size); break;
  }
  c->SetMaterial(f.material);
  c->SetCenter(f.center);
  c->SetTrigger(f.trigger);
  return *c;
}

}  // namespace engine
