#pragma once
// Editor fields of 3D bodies and colliders, for templates that build physics objects from data,
// in the manner of the 2D ones (PhysicsData.h):
//   body:     {"type": "Dynamic" | "Kinematic" | "Static", "mass": 1, "useGravity": true,
//              "linearDamping": 0, "angularDamping": 0.05, "lockRotation": [false, false, false]}
//   collider: {"shape": "box" | "sphere" | "capsule" | "mesh", "size": [1, 1, 1], "radius": 0.5,
//              "height": 2, "axis": 1, "convex": false, "center": [0, 0, 0], "trigger": false,
//              "material": {"friction": 0.6, "bounciness": 0, "frictionCombine": "Average",
//                           "bounceCombine": "Average"}}
//   (combine rules: "Average", "Minimum", "Multiply", "Maximum"; a mesh collider gets its mesh
//   from code)
// Every key is optional; a mistyped or unknown value is reported with its file and key and the
// default is kept.
#include "engine/core/EditorData.h"
#include "engine/core/Math.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"

namespace engine {

class Object;

struct Body3DFields {
  BodyType3D type = BodyType3D::Dynamic;
  float mass = 1;
  bool useGravity = true;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  RotationLocks locks;
};
void from_data(const DataReader& r, Body3DFields& f);
/// Adds a body with these fields to `o`.
Body3D& AddBody3D(Object& o, const Body3DFields& f);

struct Collider3DFields {
  enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2;
  int axis = 1;
  bool convex = false;
  Vec3 center{};
  bool trigger = false;
  ContactMaterial material;
};
void from_data(const DataReader& r, Collider3DFields& f);
/// Adds a collider of the fields' kind to `o`.
Collider3D& AddCollider3D(Object& o, const Collider3DFields& f);

}  // namespace engine
