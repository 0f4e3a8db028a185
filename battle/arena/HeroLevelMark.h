#pragma once
// A hero's level as the player reads it on the board: its shape with one dark pip per level in a
// row across it. The pips are part of the shape's own mesh (no objects of their own), so the board
// and the world's state are the same whatever level is shown.
#include "engine/render/Mesh.h"

namespace zonehold {

/// The hero's shape, a filled polygon of `sides` and `radius`, with `level` pips (at most 5).
engine::Mesh HeroLevelLook(float radius, int sides, int level);

}  // namespace zonehold
