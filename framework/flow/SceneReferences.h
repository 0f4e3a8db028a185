#pragma once
// A scene that editor data names (a scene-load button's number) must be one of the game's scenes
// (SceneNumbers.h), and one its reader can go to: the data check holds each such number to it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EditorData.h"

namespace zonehold {

/// What the scene of `buildIndex` is ("boot", "menu", "battle", "demo", ...), or
/// none when the game has no scene of that number.
std::optional<std::string> SceneKind(int buildIndex);
/// What a scene reference needs: one of `scenes`, for `why` ("the result window's Continue loads it").
engine::DataNeed SceneNeed(const std::vector<int>& scenes, std::string why);
/// Lets the data check of `data` find the scenes references name.
void RegisterSceneReferents(engine::EditorData& data);

}  // namespace zonehold
