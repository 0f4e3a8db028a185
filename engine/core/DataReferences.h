#pragma once
// References from a scene's components to things found elsewhere: a template that must be
// registered, or a named thing (a pool kind, ...) that another component of the same scene must
// provide. Components that name such things in their editor data say so through IDataReferences;
// `--check-data` builds every registered scene and reports each name that does not resolve.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class DataReport;
class Runtime;

/// What one component names and provides, collected by the scene check.
class DataReferences {
 public:
  /// `key` (an editor field) names the template `name`, which must be registered.
  void Template(std::string key, std::string name) { templates_.push_back({"template", std::move(key), std::move(name)}); }
  /// `key` names `name` of the kind `what` ("pool kind"), which a component of the same scene must
  /// provide.
  void Needs(std::string what, std::string key, std::string name) {
    needs_.push_back({std::move(what), std::move(key), std::move(name)});
  }
  /// Makes `name` of the kind `what` available to the scene.
  void Provides(std::string what, std::string name) { provides_.push_back({std::move(what), {}, std::move(name)}); }

  struct Entry {
    std::string what, key, name;
  };
  const std::vector<Entry>& Templates() const { return templates_; }
  const std::vector<Entry>& Needs() const { return needs_; }
  const std::vector<Entry>& Provided() const { return provides_; }

 private:
  std::vector<Entry> templates_, needs_, provides_;
};

/// A component whose editor data names templates or scene-provided things.
class IDataReferences {
 public:
  virtual ~IDataReferences() = default;
  virtual void References(DataReferences& refs) const = 0;
};

/// Builds each registered scene in turn (every object, inactive ones too) and reports to `report`
/// every reference that does not resolve, with the scene, the object's path, the key and the
/// missing name; a scene that cannot be built is reported with the reason. `templateKnown` says
/// whether a template name counts as registered.
void CheckSceneReferences(Runtime& runtime, DataReport& report,
                          const std::function<bool(const std::string&)>& templateKnown);

}  // namespace engine
