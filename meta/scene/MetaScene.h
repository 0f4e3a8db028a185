#pragma once
// The menu scene (build index 1), 540 x 960: a top bar (avatar, level, gem, hammer and key
// counters, which are also where reward icons fly to), the tab windows and the other windows of
// the menu, and the tab bar (Cards, Collect, Battle, Base, Ranks, Events). The Battle window
// holds the league badge, the experience bar, the arena carousel with its dots, the battle and
// info buttons, the four chest slots and the groups the match result fades.
#include "engine/core/Scene.h"

namespace zonehold {

inline constexpr const char* kMetaSceneName = "Meta";
/// The template of one arena card.
inline constexpr const char* kArenaCardTemplate = "M_Arena";
/// The template of one page dot.
inline constexpr const char* kPageDotTemplate = "PageDot";

/// Registers the menu's templates (arena card, page dot) with the world; BuildMetaScene needs them.
void RegisterMetaTemplates(engine::Runtime& runtime);
void BuildMetaScene(engine::Scene& scene);

}  // namespace zonehold
