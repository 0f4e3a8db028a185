#pragma once
// The random draws of a match's settling (the completion chest's rewards and card kinds, the board
// of a league the win rises into), kept in its note (kMatchSettlingKey), so that a settling put
// back and done again after a stop gives what the first attempt drew and showed: a player cannot
// draw a chest again by closing the game.
//
// Each draw is written (under kMatchSettlingKey, beside the settling's journal entry) before
// anything shows it or saves it; a settling done again takes it from there instead of drawing
// anew. The draws are kept with the main data's values the settling started from
// (meta/menu/MatchSettling.h), and a settling that follows takes them only when it starts from
// those same values.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class SettingsStore;
}

namespace zonehold {

/// True while a settling is under way: its journal entry holds the stores as they stood before it.
bool SettlingUnderWay(const engine::SettingsStore& settings);

/// The draw kept under `name` by the settling under way, if any.
std::optional<nlohmann::json> KeptSettlingDraw(const engine::SettingsStore& settings, const std::string& name);

/// Every draw the settling under way keeps, by name (an empty object when none).
nlohmann::json KeptSettlingDraws(const engine::SettingsStore& settings);

/// Keeps `draw` under `name` for the settling under way (one write of the settings);
/// outside a settling nothing is kept.
void KeepSettlingDraw(engine::SettingsStore& settings, const std::string& name, const nlohmann::json& draw);

}  // namespace zonehold
