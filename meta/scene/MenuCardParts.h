#pragma once
// The menu's card, base, collection, profile and settings screens and the tutorial overlay, added
// to a menu scene whose windows, bars and services BuildMetaScene has made.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace zonehold {

/// The template of the tile of a card kind ("M_Card_10" ...), and of one avatar cell.
std::string CardTileTemplate(int typeCard);
inline constexpr const char* kAvatarCellTemplate = "M_AvatarOne";

/// Registers the tile templates (one per card row of the editor data) and the avatar cell.
void RegisterCardTemplates(engine::Runtime& runtime);
/// Replaces the Cards, Collect and Base placeholders and adds the card windows, the single-card
/// and slot windows, profile, avatar, name and settings windows, the counters' labels, the
/// tutorial canvas and the services behind them (the card collection, the tutorials).
void BuildMenuCardParts(engine::Scene& scene);

}  // namespace zonehold
