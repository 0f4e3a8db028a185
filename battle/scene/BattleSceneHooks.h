#pragma once
// What a world adds to every battle scene it loads, once the scene is assembled.
#include <functional>
#include <utility>
#include <vector>

#include "battle/scene/BattleMap.h"
#include "framework/core/AbstractService.h"

namespace engine {
class Scene;
}

namespace zonehold {

/// What a world adds to every battle scene it loads, once the scene is assembled (a player that
/// plays the player's side by itself). Kept in the world's persistent scene, so it is reached
/// through the project container; its hooks run in the order they were added.
class BattleSceneHooks : public AbstractService<BattleSceneHooks> {
 public:
  using Hook = std::function<void(engine::Scene&, const BattleMap&)>;
  void Add(Hook hook) { hooks_.push_back(std::move(hook)); }
  void Run(engine::Scene& scene, const BattleMap& map) const {
    for (const Hook& hook : hooks_) hook(scene, map);
  }

 private:
  std::vector<Hook> hooks_;
};

}  // namespace zonehold
