#include "engine/core/DataReferences.h"

#include <exception>
#include <set>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Named {
  std::string object;
  DataReferences::Entry entry;
};

void Collect(Object& o, std::vector<Named>& templates, std::vector<Named>& needs,
             std::set<std::pair<std::string, std::string>>& provided) {
  for (auto& c : o.Components()) {
    auto* r = dynamic_cast<const IDataReferences*>(c.get());
    if (!r) continue;
    DataReferences refs;
    r->References(refs);
    for (const auto& e : refs.Templates()) templates.push_back({o.Path(), e});
    for (const auto& e : refs.Needs()) needs.push_back({o.Path(), e});
    for (const auto& e : refs.Provided()) provided.emplace(e.what, e.name);
  }
  for (Transform* child : o.transform().Children()) Collect(child->object(), templates, needs, provided);
}

}  // namespace

void CheckSceneReferences(Runtime& runtime, DataReport& report,
                          const std::function<bool(const std::string&)>& templateKnown) {
  // Copied: loading a scene must not disturb the walk over the registry.
  std::vector<std::pair<int, std::string>> scenes;
  for (const SceneEntry& e : runtime.Scenes()) scenes.emplace_back(e.buildIndex, e.name);
  for (const auto& [index, name] : scenes) {
    std::string where = "scene " + std::to_string(index) + " \"" + name + "\"";
    std::vector<Named> templates, needs;
    std::set<std::pair<std::string, std::string>> provided;
    // The runtime catches what a recipe or a component throws while the scene is built and logs
    // it as an error: each such line is a problem of the scene.
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](const LogLine& line) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    try {
      Scene& scene = runtime.LoadScene(index);
      for (Object* root : scene.RootObjects()) Collect(*root, templates, needs, provided);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
    Log::RemoveSink(sink);
    for (const std::string& e : errors) report.Problem(where + ": cannot be built: " + e);
    for (const Named& t : templates)
      if (!templateKnown(t.entry.name))
        report.Problem(where + ": object \"" + t.object + "\" key \"" + t.entry.key + "\" names the template \"" +
                       t.entry.name + "\", which is not registered");
    for (const Named& n : needs)
      if (!provided.count({n.entry.what, n.entry.name}))
        report.Problem(where + ": object \"" + n.object + "\" key \"" + n.entry.key + "\" names " + n.entry.what +
                       " \"" + n.entry.name + "\", which nothing in the scene provides");
  }
}

}  // namespace engine
