#pragma once
// Which axes a turn is about: the world's, or the object's own.

namespace zonehold {

enum class Space { World, Self };

}  // namespace zonehold
