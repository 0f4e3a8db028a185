/*
 * Translates a scene's build index into a word for its kind and supplies that word to the
 * editor-data check from two sides. One function lists the kinds a reference accepts, and the
 * registered lookup gives the kind of the scene a reference names.
 */
#include "framework/flow/SceneReferences.h"

#include <charconv>

#include "framework/flow/SceneNumbers.h"

namespace zonehold {

std::optional<std::string> SceneKind(int buildIndex) {
  if (buildIndex == kBootScene) return "boot";
  if (buildIndex == kMetaScene) return "menu";
  if (buildIndex >= kFirstBattleScene && buildIndex <= kLastBattleScene) return "battle";
  switch (buildIndex) {
    case kKitsSceneIndex:
    case kPooledKitsSceneIndex:
    case kHeroKitsSceneIndex:
    case kTestSceneIndex:
    case kArenaSceneIndex:
    case kTerritorySceneIndex: return "demo";
    case kMatchStarterScene: return "match starter";
    case kClosingScene: return "closing";
    default: return std::nullopt;
  }
}

engine::DataNeed SceneNeed(const std::vector<int>& scenes, std::string why) {
  engine::DataNeed need{"scene", {}, std::move(why)};
  // The need holds kinds, not numbers: {2, 3} adds "battle" twice, and an index of no scene adds
  // nothing.
  for (int s : scenes)
    if (std::optional<std::string> kind = SceneKind(s)) need.kinds.push_back(*kind);
  return need;
}

void RegisterSceneReferents(engine::EditorData& data) {
  data.RegisterReferents(
      "scene",
      [](const std::string& name) -> std::optional<std::string> {
        int n = 0;
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
        // The whole text must be a number: "3" gives "battle", while "3a", " 3" and "" give none.
        if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
        return SceneKind(n);
      },
      "which is no scene of the game");
}

}  // namespace zonehold
