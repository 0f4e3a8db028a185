#pragma once
// The battle scene's screen parts: the scene states (play, live play), the build countdown's two
// frames, the card tray with its four cards, the arena shop and its fight button, the windows the
// phases open (13 waiting, 14 the battle, 16 won, 17 lost, the last two with the result button),
// the banners, and in the tutorial match its guide (labels, points, hands).
#include "battle/scene/BattleMap.h"

namespace engine {
class Object;
class Runtime;
class Scene;
}  // namespace engine

namespace zonehold {

class SceneState;

namespace battle_ui {

/// The reference screen of the battle's canvases.
inline constexpr engine::Vec2 kScreen{540, 960};

/// The state stack with the play state, and the live-play state the phases push (returned).
SceneState& BuildStates(engine::Scene& s);
void BuildCountdown(engine::Scene& s);
/// Both sides' avatars, names and hearts, and the five resource counters.
void BuildHud(engine::Scene& s);
void BuildTray(engine::Scene& s, const BattleMap& map);
/// The shop's buttons under `storeArena` (the object of the arena shop service) and the fight button.
void BuildArenaShop(engine::Object& storeArena);
void BuildWindows(engine::Scene& s, const BattleMap& map);
void BuildBanners(engine::Scene& s);
/// The markers over a house being dragged where it cannot stand (stop) or, for a warehouse, away
/// from any free resource spot (noWay): their templates, and the follower service with one of each.
inline constexpr const char* kFollowerStop = "FollowerStop";
inline constexpr const char* kFollowerNoWay = "FollowerNoWay";
void RegisterFollowerTemplates(engine::Runtime& runtime);
void BuildFollowers(engine::Scene& s);
/// The tutorial's guide, its points and the hands that show the drags.
void BuildTutorial(engine::Scene& s, const BattleTutorial& tutorial);

}  // namespace battle_ui
}  // namespace zonehold
