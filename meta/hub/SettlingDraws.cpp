#include "meta/hub/SettlingDraws.h"

#include "engine/io/SettingsStore.h"
#include "framework/saves/Journal.h"
#include "meta/hub/IMatchResult.h"

namespace zonehold {

using nlohmann::json;

namespace {

// The draws' record: {"drawsFor": the main data's values the settling started from, "draws": by
// name}. One of an older build's shape (a note with the stores, "arenas") counts as none.
std::optional<json> Record(const engine::SettingsStore& settings) {
  if (!settings.HasKey(kMatchSettlingKey)) return std::nullopt;
  json record = json::parse(settings.GetString(kMatchSettlingKey), nullptr, false);
  if (!record.is_object() || record.contains("arenas")) return std::nullopt;
  return record;
}

}  // namespace

bool SettlingUnderWay(const engine::SettingsStore& settings) { return Journal::SettlingUnderWay(settings); }

json KeptSettlingDraws(const engine::SettingsStore& settings) {
  std::optional<json> record = SettlingUnderWay(settings) ? Record(settings) : std::nullopt;
  if (!record) return json::object();
  auto draws = record->find("draws");
  return draws != record->end() && draws->is_object() ? *draws : json::object();
}

std::optional<json> KeptSettlingDraw(const engine::SettingsStore& settings, const std::string& name) {
  json draws = KeptSettlingDraws(settings);
  if (!draws.contains(name)) return std::nullopt;
  return draws.at(name);
}

void KeepSettlingDraw(engine::SettingsStore& settings, const std::string& name, const json& draw) {
  if (!SettlingUnderWay(settings)) return;
  json record = Record(settings).value_or(json{{"drawsFor", nullptr}});
  if (!record["draws"].is_object()) record["draws"] = json::object();
  record["draws"][name] = draw;
  // (A drawn name that is not well-formed text is kept with its bad bytes replaced, never thrown.)
  settings.SetString(kMatchSettlingKey, record.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace zonehold
