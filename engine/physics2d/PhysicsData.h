#pragma once
// Editor fields of bodies and colliders, for templates that build physics objects from data:
//   body:     {"type": "Dynamic" | "Kinematic" | "Static", "mass": 1, "gravityScale": 1,
//              "linearDamping": 0, "angularDamping": 0.05, "freezeRotation": false}
//   collider: {"shape": "circle" | "box" | "polygon", "radius": 0.5, "size": [1, 1],
//              "points": [[x, y], ...], "offset": [0, 0], "trigger": false, "friction": 0.4,
//              "bounciness": 0}
// Every key is optional; a mistyped or unknown value is reported with its file and key and the
// default is kept.
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Body2D.h"

namespace engine {

class Object;
class Shape2D;

struct Body2DFields {
  BodyType2D type = BodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool freezeRotation = false;
};
void from_data(const DataReader& r, Body2DFields& f);
/// Adds a body with these fields to `o`.
Body2D& AddBody2D(Object& o, const Body2DFields& f);

struct Shape2DFields {
  enum class Kind { Circle, Box, Polygon } kind = Kind::Circle;
  float radius = 0.5f;
  Vec2 size{1, 1};
  std::vector<Vec2> points;
  Vec2 offset{};
  bool trigger = false;
  float friction = 0.4f;
  float bounciness = 0;
};
void from_data(const DataReader& r, Shape2DFields& f);
/// Adds a collider of the fields' kind to `o`.
Shape2D& AddShape2D(Object& o, const Shape2DFields& f);

}  // namespace engine
