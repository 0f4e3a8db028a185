#pragma once
// The dependency-injection container: instance bindings by type, resolved from the nearest
// container upward. The project container outlives scene loads; each scene has one whose parent is
// the project container; an object subtree (a window, an overlay) can carry a sub-container whose
// parent is the container above it. Services bind themselves while their container installs.
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/TypeName.h"

namespace engine {

/// Thrown by Resolve when no container up the chain binds the type; `Type()` names it.
class ResolveError : public std::runtime_error {
 public:
  ResolveError(std::string type, const std::string& what) : std::runtime_error(what), type_(std::move(type)) {}
  const std::string& Type() const { return type_; }

 private:
  std::string type_;
};

class Container {
 public:
  explicit Container(Container* parent = nullptr, std::string name = "container")
      : parent_(parent), name_(std::move(name)) {}
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  /// Binds `instance` as `T` in this container. A second binding of `T` here is refused (logged):
  /// the first one stays.
  template <class T>
  void Bind(T& instance) {
    BindRaw(typeid(T), &instance, TypeName<T>());
  }
  /// Removes this container's binding of `T` if it is `instance`.
  template <class T>
  void Unbind(T& instance) {
    auto it = bindings_.find(typeid(T));
    if (it != bindings_.end() && it->second == &instance) bindings_.erase(it);
  }
  /// The nearest binding of `T` from here upward; throws ResolveError naming `T` when none.
  template <class T>
  T& Resolve() const {
    if (T* p = TryResolve<T>()) return *p;
    throw ResolveError(TypeName<T>(), "Resolve: no binding for " + TypeName<T>() + " in " + Chain());
  }
  /// The nearest binding of `T`, or null.
  template <class T>
  T* TryResolve() const {
    return static_cast<T*>(FindRaw(typeid(T)));
  }
  /// True when this very container (not a parent) binds `T`.
  template <class T>
  bool HasOwn() const {
    return bindings_.count(typeid(T)) != 0;
  }

  /// Binds `instance` as `T` under the text identifier `id`, apart from the plain binding of `T`
  /// (a second binding of the same type and identifier here is refused, logged).
  template <class T>
  void BindId(T& instance, const std::string& id) {
    BindIdRaw(typeid(T), id, &instance, TypeName<T>());
  }
  template <class T>
  void UnbindId(T& instance, const std::string& id) {
    auto it = idBindings_.find({std::type_index(typeid(T)), id});
    if (it != idBindings_.end() && it->second == &instance) idBindings_.erase(it);
  }
  /// The nearest binding of `T` under `id`; throws ResolveError when none.
  template <class T>
  T& ResolveId(const std::string& id) const {
    if (T* p = TryResolveId<T>(id)) return *p;
    throw ResolveError(TypeName<T>() + " \"" + id + "\"",
                       "Resolve: no binding for " + TypeName<T>() + " \"" + id + "\" in " + Chain());
  }
  template <class T>
  T* TryResolveId(const std::string& id) const {
    return static_cast<T*>(FindIdRaw(typeid(T), id));
  }

  Container* Parent() const { return parent_; }
  void SetParent(Container* parent) { parent_ = parent; }
  const std::string& Name() const { return name_; }

 private:
  void BindRaw(std::type_index type, void* instance, const std::string& typeName);
  void* FindRaw(std::type_index type) const;
  void BindIdRaw(std::type_index type, const std::string& id, void* instance, const std::string& typeName);
  void* FindIdRaw(std::type_index type, const std::string& id) const;
  std::string Chain() const;

  Container* parent_;
  std::string name_;
  std::unordered_map<std::type_index, void*> bindings_;
  std::map<std::pair<std::type_index, std::string>, void*> idBindings_;
};

/// A component that binds services while its container installs (before any injection), and
/// undoes them when it is freed (created or not: also on an object that was never active).
class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(Container& container) = 0;
  virtual void UninstallBindings() {}
};

}  // namespace engine
