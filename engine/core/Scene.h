#pragma once
// A scene: a tree of objects with its own container. Scenes are built by code (a recipe) from their
// editor data; while a scene is assembled no hooks run, then its services install, its components
// are injected and its active objects are created and enabled.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Container.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex, Container* parentContainer);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const { return runtime_; }
  Container& container() { return container_; }
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  /// False while the scene is being assembled; hooks run only in a live scene.
  bool IsLive() const { return live_; }
  /// The scene's editor data (the parsed data/scenes file, shared with the world's editor data;
  /// null when it has none).
  const nlohmann::json& Data() const;
  bool HasData() const { return data_ != nullptr; }
  void SetData(std::shared_ptr<const nlohmann::json> data) { data_ = std::move(data); }

  /// Makes an object under `parent` (or at the root).
  Object& CreateObject(std::string name, Object* parent = nullptr);
  std::vector<Object*> RootObjects() const;
  size_t ObjectCount() const { return objects_.size(); }
  /// An object by path of names from a root ("Canvas/Button"), or null.
  Object* Find(std::string_view path) const;
  /// The first enabled `T` on an active object, depth first from the roots in scene order; null
  /// when there is none.
  template <class T>
  T* FindFirst() const {
    for (Object* root : RootObjects()) {
      if (!root->ActiveInHierarchy()) continue;
      for (T* t : root->FindAllInChildren<T>())
        if (t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
  }

 private:
  friend class Runtime;
  friend class Object;
  void Adopt(std::unique_ptr<Object> o);
  std::unique_ptr<Object> Release(Object& o);

  Runtime& runtime_;
  std::string name_;
  int buildIndex_;
  bool live_ = true;
  Container container_;
  std::shared_ptr<const nlohmann::json> data_;
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace engine
