/*
 * Turns a JSON object of named colours into a map of materials when the service is bound, then
 * answers lookups by name from that map.
 */
#include "battle/arena/MaterialTable.h"

#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zonehold {

void MaterialTable::InstallBindings(engine::Container& container) {
  AbstractService<MaterialTable>::InstallBindings(container);
  if (materials.empty()) materials = Load(runtime().editorData());
}

engine::Material MaterialTable::Get(const std::string& name) {
  auto it = materials.find(name);
  if (it != materials.end()) return it->second;
  // The insert succeeds only for a name not met before, which keeps a look asked for again and
  // again from flooding the log.
  if (reported_.insert(name).second) engine::Log::Warning("MaterialTable: no look named \"{}\"", name);
  return {};
}

std::map<std::string, engine::Material> MaterialTable::Load(engine::EditorData& data) {
  using Looks = std::map<std::string, engine::Material>;
  return data.Table<Looks>("tables/materials.json", [](engine::EditorData& d) {
    Looks out;
    auto j = d.Find("tables/materials.json");
    // Without the table the map stays empty, and Get falls back to a default material for every
    // name.
    if (!j) return out;
    engine::DataReader r = d.Reader(*j, "tables/materials.json");
    if (!j->is_object()) {
      r.Report("", "is not an object of named colours");
      return out;
    }
    for (auto& [name, v] : j->items()) {
      engine::Material m;
      // An entry whose colour cannot be read is left out, so Get later treats its name as unknown.
      if (r.Get(name.c_str(), m.color)) out[name] = m;
    }
    return out;
  });
}

}  // namespace zonehold
