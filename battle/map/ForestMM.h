#pragma once
// The battle map's trees, scattered once when the match loads: one try per square unit of the map,
// a tree wherever a try falls inside a forest area ("Forest") and outside every arena area
// ("ZonaArena"). The tree templates are the children of the forest object (each a sprite); the
// trees are copies of them under the same object, each turned about the ground's normal.
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace zonehold {

class GameSettingMM;

class ForestMM : public AbstractService<ForestMM> {
 public:
  void Inject(engine::Container& container) override;
  /// Plants the trees and deactivates the templates. Once per scene; again does nothing.
  void Init();

  /// The trees planted.
  const std::vector<engine::Object*>& Trees() const { return trees; }

  /// At most this many tries: one per square unit of the working square the territory uses.
  static constexpr int kMaxAttempts = 1000 * 1000;
  /// The tries for a map between the corners `lo` and `hi`: its height times its width, each
  /// truncated first; a map past kMaxAttempts is logged and gets kMaxAttempts, or none when a side
  /// is no finite number.
  static int Attempts(engine::Vec3 lo, engine::Vec3 hi);

  /// The enabled 2D colliders on or under the objects tagged `tag`, in scene order.
  static std::vector<engine::Shape2D*> AreasTagged(engine::Object& anyInScene, const char* tag);

 private:
  engine::Object& Plant(engine::Object& templateTree);

  GameSettingMM* gameSettingMM = nullptr;  // the map's corners
  bool isInit = false;
  std::vector<engine::Object*> trees;
};

}  // namespace zonehold
