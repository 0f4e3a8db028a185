#include "meta/hub/SettlingDraws.h"

#include "engine/io/SettingsStore.h"
#include "meta/hub/IMatchResult.h"

namespace zonehold {

using nlohmann::json;

namespace {

// The settling's note when one is under way; a note that does not parse counts as none (the
// menu's start drops it with its warning).
std::optional<json> NoteUnderWay(const engine::SettingsStore& settings) {
  if (!settings.HasKey(kMatchSettlingKey)) return std::nullopt;
  json note = json::parse(settings.GetString(kMatchSettlingKey), nullptr, false);
  if (!note.is_object() || !note.contains("arenas")) return std::nullopt;
  return note;
}

}  // namespace

bool SettlingUnderWay(const engine::SettingsStore& settings) { return NoteUnderWay(settings).has_value(); }

json KeptSettlingDraws(const engine::SettingsStore& settings) {
  std::optional<json> note = NoteUnderWay(settings);
  if (!note) return json::object();
  auto draws = note->find("draws");
  return draws != note->end() && draws->is_object() ? *draws : json::object();
}

std::optional<json> KeptSettlingDraw(const engine::SettingsStore& settings, const std::string& name) {
  json draws = KeptSettlingDraws(settings);
  if (!draws.contains(name)) return std::nullopt;
  return draws.at(name);
}

void KeepSettlingDraw(engine::SettingsStore& settings, const std::string& name, const json& draw) {
  std::optional<json> note = NoteUnderWay(settings);
  if (!note) return;
  if (!(*note)["draws"].is_object()) (*note)["draws"] = json::object();
  (*note)["draws"][name] = draw;
  settings.SetString(kMatchSettlingKey, note->dump());
}

}  // namespace zonehold
