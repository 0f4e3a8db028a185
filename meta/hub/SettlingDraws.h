#pragma once
// The random draws of a match's settling (the completion chest's rewards and card kinds, the board
// of a league the win rises into), kept in its note (kMatchSettlingKey), so that a settling put
// back and done again after a stop gives what the first attempt drew and showed: a player cannot
// draw a chest again by closing the game.
//
// Each draw is written into the note before anything shows it or saves it; a settling done again
// takes it from there instead of drawing anew. A put-back keeps the draws in the note with the
// values it put back (meta/menu/MatchSettling.h), and the settling that follows takes them only
// when it starts from those same values.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class SettingsStore;
}

namespace zonehold {

/// True while a settling is under way: its note holds the stores as they stood before it (a note
/// that only keeps the draws of a settling put back does not count).
bool SettlingUnderWay(const engine::SettingsStore& settings);

/// The draw kept under `name` by the settling under way, if any.
std::optional<nlohmann::json> KeptSettlingDraw(const engine::SettingsStore& settings, const std::string& name);

/// Every draw the settling under way keeps, by name (an empty object when none).
nlohmann::json KeptSettlingDraws(const engine::SettingsStore& settings);

/// Keeps `draw` under `name` in the note of the settling under way (one write of the settings);
/// outside a settling nothing is kept.
void KeepSettlingDraw(engine::SettingsStore& settings, const std::string& name, const nlohmann::json& draw);

}  // namespace zonehold
