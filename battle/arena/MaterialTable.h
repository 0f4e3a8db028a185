#pragma once
// The named looks of the arena (cells and heroes): data/tables/materials.json maps a name to a
// colour. An unknown name is logged once and drawn white.
#include <map>
#include <set>
#include <string>

#include "engine/render/Mesh.h"
#include "framework/core/AbstractService.h"

namespace engine {
class EditorData;
}

namespace zonehold {

class MaterialTable : public AbstractService<MaterialTable> {
 public:
  std::map<std::string, engine::Material> materials;

  /// Reads the table from the world's editor data unless materials were set before.
  void InstallBindings(engine::Container& container) override;
  engine::Material Get(const std::string& name);
  static std::map<std::string, engine::Material> Load(engine::EditorData& data);

 private:
  std::set<std::string> reported_;
};

}  // namespace zonehold
