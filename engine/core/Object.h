#pragma once
// An object of a scene: a name, a layer, a tag, an active switch, a transform and its components.
// Objects are made by Scene::CreateObject or Runtime::Instantiate and freed at the end of the frame
// after Destroy(); code that keeps one across frames keeps a Handle<Object>.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object : public Tracked {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Object* Parent() const;

  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself, all its ancestors active, and its scene live (not being assembled).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  /// Adds a component; in a live scene it is injected at once and, when the object is active,
  /// created and enabled before this returns.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first, this object first; inactive objects only with `includeInactive`.
  template <class T>
  T* FindInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !activeSelf_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.Children()) {
      Object& o = ch->object();
      if (!includeInactive && !o.activeSelf_) continue;
      if (T* t = o.FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->Parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Marks this object and its subtree for destruction at the end of the frame.
  void Destroy();
  bool IsDestroyRequested() const { return destroyRequested_; }

  /// Gives this subtree a container of its own, whose parent is the container above it.
  Container& CreateContainer(std::string name = {});
  Container* OwnContainer() const { return container_.get(); }
  /// The container of this object or the nearest ancestor that has one, else the scene's.
  Container& NearestContainer() const;

  /// "Root/Child/Name", for diagnostics.
  std::string Path() const;
  /// The template this object was instantiated from (empty for objects built otherwise), so that
  /// copies of it can be made (pools).
  const std::string& TemplateName() const { return templateName_; }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.Children()) {
      Object& o = ch->object();
      if (includeInactive || o.activeSelf_) o.CollectInChildren<T>(out, includeInactive);
    }
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string templateName_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  size_t sceneIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<Container> container_;
};

}  // namespace engine
