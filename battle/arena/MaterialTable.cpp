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
  if (reported_.insert(name).second) engine::Log::Warning("MaterialTable: no look named \"{}\"", name);
  return {};
}

std::map<std::string, engine::Material> MaterialTable::Load(engine::EditorData& data) {
  std::map<std::string, engine::Material> out;
  auto j = data.Load("tables/materials.json", false);
  if (!j || !j->is_object()) return out;
  for (auto& [name, v] : j->items()) {
    bool numbers = v.is_array() && v.size() >= 3;
    for (size_t i = 0; numbers && i < v.size(); ++i) numbers = v[i].is_number();
    if (!numbers) {
      data.Report().Problem("tables/materials.json: " + name + " must be [r, g, b] or [r, g, b, a]");
      continue;
    }
    engine::Material m;
    m.color = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
    out[name] = m;
  }
  return out;
}

}  // namespace zonehold
