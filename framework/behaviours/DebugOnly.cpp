/*
 * Writes a whole list of vectors as a single log line, with each component formatted by
 * NumberFormat::Optional.
 */
#include "framework/behaviours/DebugOnly.h"

#include "framework/util/NumberFormat.h"

namespace zonehold {

void DebugOnly::List_Vector2(const std::vector<engine::Vec2>& list) {
  std::string line;
  // Nothing separates the elements, so the second index directly follows the first closing
  // bracket, as in ")1 - (".
  for (size_t i = 0; i < list.size(); ++i)
    line += engine::Format("{} - ({}, {})", i, NumberFormat::Optional(list[i].x, 2), NumberFormat::Optional(list[i].y, 2));
  // An empty list still logs an empty line.
  engine::Log::Info("{}", line);
}

void DebugOnly::List_Vector3(const std::vector<engine::Vec3>& list) {
  std::string line;
  for (size_t i = 0; i < list.size(); ++i)
    line += engine::Format("{} - ({}, {}, {})", i, NumberFormat::Optional(list[i].x, 2), NumberFormat::Optional(list[i].y, 2),
                           NumberFormat::Optional(list[i].z, 2));
  engine::Log::Info("{}", line);
}

}  // namespace zonehold
