/*
 * Turns what components declare through IDataReferences into lines of text about references that
 * do not hold. Two recursive walks do the gathering: one judges editor fields on the spot, the
 * other collects names that can be compared only once a whole scene has been seen. Both work on
 * objects already built, while the scene check loads the registered scenes one after another,
 * listens to the log meanwhile and writes to a DataReport. That check is run by the editor data
 * once it has been registered there.
 */
#include "engine/core/DataReferences.h"

#include <algorithm>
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

// Only gathers and compares nothing, so a provider may sit anywhere in the scene, even after the
// component that needs it. `provided` is a set of (kind, name) pairs, so two providers of one name
// count as one.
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

void CollectFields(const std::string& scene, Object& o, std::vector<std::string>& lines) {
  for (auto& c : o.Components()) {
    auto* r = dynamic_cast<const IDataReferences*>(c.get());
    if (!r) continue;
    DataReferences refs;
    r->References(refs);
    for (const auto& f : refs.Fields())
      if (!f.set && !f.optional)
        lines.push_back(scene + ": object \"" + o.Path() + "\" field \"" + c->Name() + "." + f.field + "\" is not set");
  }
  for (Transform* child : o.transform().Children()) CollectFields(scene, child->object(), lines);
}

}  // namespace

std::string SceneWhere(int buildIndex, const std::string& name) {
  return "scene " + std::to_string(buildIndex) + " \"" + name + "\"";
}

std::vector<std::string> UnsetFields(const std::string& scene, const std::vector<Object*>& roots) {
  std::vector<std::string> lines;
  for (Object* root : roots) CollectFields(scene, *root, lines);
  return lines;
}

std::vector<std::string> UnprovidedNeeds(const std::string& scene, const std::vector<Object*>& roots) {
  std::vector<Named> templates, needs;
  std::set<std::pair<std::string, std::string>> provided;
  for (Object* root : roots) Collect(*root, templates, needs, provided);
  std::vector<std::string> lines;
  // Kind and name must both match: a need for "pool kind" "25" is not met by a "25" provided under
  // another kind. This runs after the roots have all been collected, as a later root may hold the
  // provider.
  for (const Named& n : needs)
    if (!provided.count({n.entry.what, n.entry.name}))
      lines.push_back(scene + ": object \"" + n.object + "\" key \"" + n.entry.key + "\" names " + n.entry.what + " \"" +
                      n.entry.name + "\", which nothing in the scene provides");
  return lines;
}

void CheckSceneReferences(Runtime& runtime, DataReport& report,
                          const std::function<bool(const std::string&)>& templateKnown) {
  // Copied: loading a scene must not disturb the walk over the registry.
  std::vector<std::pair<int, std::string>> scenes;
  for (const SceneEntry& e : runtime.Scenes()) scenes.emplace_back(e.buildIndex, e.name);
  for (const auto& [index, name] : scenes) {
    std::string where = SceneWhere(index, name);
    std::vector<Named> templates, needs;
    std::set<std::pair<std::string, std::string>> provided;
    // The runtime catches what a recipe or a component throws while the scene is built and logs
    // it as an error: each such line is a problem of the scene.
    std::vector<std::string> errors, faults;
    int sink = Log::AddSink([&](const LogLine& line) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    try {
      Scene& scene = runtime.LoadScene(index);
      for (Object* root : scene.RootObjects()) Collect(*root, templates, needs, provided);
      faults = runtime.SceneFaults();
      // And what it builds but never shows (a graphic with no canvas above it).
      faults.insert(faults.end(), runtime.SceneLooksFaults().begin(), runtime.SceneLooksFaults().end());
    } catch (const std::exception& e) {
      // When the load throws, `templates` and `faults` are still empty, so the scene is reported
      // through `errors` alone.
      errors.push_back(e.what());
    }
    // Reached after a caught exception as well. The sink writes to `errors` by reference, and that
    // vector ends with this pass of the loop, so the sink must not stay registered.
    Log::RemoveSink(sink);
    // The build's faults are logged too: each is reported once, as its own line.
    for (const std::string& e : errors)
      if (std::find(faults.begin(), faults.end(), e) == faults.end()) report.Problem(where + ": cannot be built: " + e);
    // (Among them each name a component needs that nothing in the scene provides.)
    for (const std::string& f : faults) report.Problem(f);
    for (const Named& t : templates)
      if (!templateKnown(t.entry.name))
        report.Problem(where + ": object \"" + t.object + "\" key \"" + t.entry.key + "\" names the template \"" +
                       t.entry.name + "\", which is not registered");
  }
}

void RegisterSceneReferenceCheck(Runtime& runtime) {
  // The check keeps a reference to `runtime`, which must therefore outlive it. Templates are
  // looked up when the check runs, so those registered after this call count too.
  runtime.editorData().RegisterCheck("scene references", [&runtime](EditorData& data) {
    CheckSceneReferences(runtime, data.Report(), [&runtime](const std::string& name) { return runtime.HasTemplate(name); });
  });
}

}  // namespace engine
