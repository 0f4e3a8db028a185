#pragma once
// The menu scene's parts for the match result: the league badge and experience bar, the chest
// slots and chest windows, the ranks windows, the fly-to-counter overlay and the banners, and the
// services that settle a match. MetaScene.cpp assembles them.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "framework/overlays/TypeUIFly.h"

namespace zonehold {

class M_Chest;

inline constexpr const char* kRankOneTemplate = "RankOne";
inline constexpr const char* kRankOneMyTemplate = "RankOneMy";

/// What the battle window hands to the result services.
struct ResultViews {
  engine::Handle<engine::UiGroup> group_Experience, group_Arena, group_MainButton, group_Chest;
  std::vector<engine::Handle<M_Chest>> chests;
  engine::Handle<engine::Object> startFlyChest;
};

void RegisterResultTemplates(engine::Runtime& runtime);
/// The league badge at the top left of the battle window's body.
void BuildLeagueBadge(engine::Object& body);
/// The experience bar, inside the experience group.
void BuildExperienceBar(engine::Object& group);
/// The four chest slots inside the chest group; `views.chests` and `views.startFlyChest` are set.
void BuildChestSlots(engine::Object& group, ResultViews& views);
void BuildRanksWindows(engine::Object& winds);
void BuildChestWindows(engine::Object& winds);
/// The fly overlay (icons land on `targets`) and the banner layer.
void BuildMenuOverlays(engine::Scene& scene, const std::vector<FlyTarget>& targets);
/// The league and chest stores, the battle's config and match-end services, the chest slots'
/// service and the result service.
void AddResultServices(engine::Object& services, const ResultViews& views);

}  // namespace zonehold
