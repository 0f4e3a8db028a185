#pragma once
// References from a scene's components to things found elsewhere: a template that must be
// registered, a named thing (a pool kind, ...) that another component of the same scene must
// provide, and the editor-set references a component holds (a camera, a label, a slider, an object,
// a scene state). Components say so through IDataReferences. Every scene the runtime builds is
// checked for editor-set references left unset and for named things that nothing in it provides
// (`SceneFaults`); `--check-data` builds every registered scene and reports those and each template
// name that does not resolve.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class DataReport;
class Object;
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

  /// The editor-set reference `field` (a pointer or a handle), which the component cannot work
  /// without: left unset, it is a fault of the scene.
  template <class Ref>
  void Field(std::string field, const Ref& ref) {
    fields_.push_back({std::move(field), static_cast<bool>(ref), false});
  }
  /// The editor-set reference `field`, which the component works without.
  template <class Ref>
  void OptionalField(std::string field, const Ref& ref) {
    fields_.push_back({std::move(field), static_cast<bool>(ref), true});
  }

  struct Entry {
    std::string what, key, name;
  };
  struct FieldEntry {
    std::string field;
    bool set = false;
    bool optional = false;
  };
  const std::vector<Entry>& Templates() const { return templates_; }
  const std::vector<Entry>& Needs() const { return needs_; }
  const std::vector<Entry>& Provided() const { return provides_; }
  const std::vector<FieldEntry>& Fields() const { return fields_; }

 private:
  std::vector<Entry> templates_, needs_, provides_;
  std::vector<FieldEntry> fields_;
};

/// A component whose editor data names templates or scene-provided things.
class IDataReferences {
 public:
  virtual ~IDataReferences() = default;
  virtual void References(DataReferences& refs) const = 0;
};

/// "scene 3 \"Map3\"": how a scene's problems name it.
std::string SceneWhere(int buildIndex, const std::string& name);

/// One line for each required editor-set reference left unset on or under `roots`, as
/// `scene 3 "Map3": object "Winds/Wind14" field "UI_WindProcessBattle.sliderMy" is not set`.
std::vector<std::string> UnsetFields(const std::string& scene, const std::vector<Object*>& roots);

/// One line for each name a component on or under `roots` needs (DataReferences::Needs) that no
/// component there provides, as `scene 102 "TerritoryFixture": object "Houses" key "blast" names
/// pool kind "25", which nothing in the scene provides`.
std::vector<std::string> UnprovidedNeeds(const std::string& scene, const std::vector<Object*>& roots);

/// Builds each registered scene in turn (every object, inactive ones too) and reports to `report`
/// every reference that does not resolve, with the scene, the object's path, the key and the
/// missing name, and each fault of the scene's build (a missing service, an unset reference, what
/// the looks checks find: Runtime::SceneLooksFaults); a scene that cannot be built is reported with
/// the reason. `templateKnown` says whether a template name counts as registered.
void CheckSceneReferences(Runtime& runtime, DataReport& report,
                          const std::function<bool(const std::string&)>& templateKnown);

/// Adds the scene check (CheckSceneReferences, with the runtime's registered templates) to
/// --check-data of `runtime`'s editor data. It builds every scene, so it is best registered last.
void RegisterSceneReferenceCheck(Runtime& runtime);

}  // namespace engine
