#pragma once
// The container's memory pools: instances of a template made ahead, kept inactive under their
// installer's object, handed out and taken back.
//
//   - The pool is made with an initial size, which is not a limit: when every instance is out,
//     Spawn makes another from the template. Fill() makes the initial ones (inactive, installed and
//     injected, none of their hooks run yet); Spawn fills first when that was not done.
//   - Spawn activates an instance (its components are enabled) and then calls its spawn hook with
//     any spawn arguments and the pool.
//   - Despawn stops every task, tween, sequence and delayed call owned by or aimed at the instance
//     or anything below it, calls its despawn hook, deactivates it and puts it back under the
//     installer's object. Despawning an instance that is already back does nothing (debug log).
//
// A factory type is bound to a pool in a container, optionally under a text identifier (see
// PlaceholderFactory); the kits' installers do this while their container installs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;

/// What every pool does, whatever its item type.
class MemoryPoolBase {
 public:
  MemoryPoolBase(Runtime& runtime, Object& installer, std::string templateName, int initialSize);
  virtual ~MemoryPoolBase();
  MemoryPoolBase(const MemoryPoolBase&) = delete;
  MemoryPoolBase& operator=(const MemoryPoolBase&) = delete;

  const std::string& TemplateName() const { return template_; }
  int InitialSize() const { return initialSize_; }
  /// Makes instances until the pool holds its initial size.
  void Fill();
  /// Instances made, out, and waiting.
  size_t NumTotal() const { return items_.size(); }
  size_t NumActive() const;
  size_t NumInactive() const { return NumTotal() - NumActive(); }
  /// Whether `object` is an instance of this pool that is out now.
  bool IsOut(const Object& object) const;
  /// The instance that `object` is or lies in, or null.
  Object* InstanceOf(Object& object) const;

 protected:
  /// A waiting instance, made when none waits; marked out. Throws for an unknown template.
  Object& Take();
  /// Stops its owned work, then `hook`, then deactivates and reparents; false when it was not out.
  template <class F>
  bool Give(Object& object, F&& hook) {
    Item* item = Find(object);
    if (!item || !item->out) {
      Log::Debug("MemoryPool {}: {} is not out; despawn ignored", template_, object.Path());
      return false;
    }
    item->out = false;
    StopOwnedWork(object);
    hook();
    PutBack(object);
    return true;
  }
  /// The component of type `T` on an instance (its root first, then below it).
  template <class T>
  static T* ItemOf(Object& o) {
    if (T* t = o.GetComponent<T>()) return t;
    return o.FindInChildren<T>(true);
  }

 private:
  struct Item {
    Handle<Object> object;
    bool out = false;
  };
  Object& Make();
  Item* Find(const Object& o);
  const Item* Find(const Object& o) const;
  void StopOwnedWork(Object& root);
  void PutBack(Object& o);

  Runtime& runtime_;
  Handle<Object> installer_;
  Handle<Object> holder_;  // an inactive child of the installer that new instances are built in
  std::string template_;
  int initialSize_;
  bool filled_ = false;
  std::vector<Item> items_;
  std::vector<Object*> walk_;  // StopOwnedWork's stack, kept for reuse
};

/// A pool whose instances carry the component `T`, spawned with arguments `A...`. `T` implements
/// `OnSpawned(A..., MemoryPool&)` and `OnDespawned()`.
template <class T, class... A>
class MemoryPool : public MemoryPoolBase {
 public:
  using MemoryPoolBase::MemoryPoolBase;

  /// Activates a waiting instance (made when none waits), then calls its spawn hook.
  T& Spawn(A... args) {
    Object& o = Take();
    T* item = ItemOf<T>(o);
    if (!item) throw std::logic_error("MemoryPool: template " + TemplateName() + " has no " + TypeName<T>());
    o.SetActive(true);
    item->OnSpawned(args..., *this);
    return *item;
  }
  /// Takes an instance back (nothing when it is already back).
  void Despawn(T& item) {
    Object* root = InstanceOf(item.object());
    if (!root) {
      Log::Debug("MemoryPool {}: {} is not one of its instances; despawn ignored", TemplateName(), item.Path());
      return;
    }
    Give(*root, [&item] { item.OnDespawned(); });
  }
};

/// The factory of `T` that kits inject: Create spawns through the pool it is bound to.
template <class T, class... A>
class PlaceholderFactory {
 public:
  using Pool = MemoryPool<T, A...>;
  void BindPool(Pool& pool) { pool_ = &pool; }
  Pool* BoundPool() const { return pool_; }
  /// Spawns an instance; throws when no pool is bound.
  T& Create(A... args) {
    if (!pool_) throw std::logic_error("PlaceholderFactory<" + TypeName<T>() + ">: no pool is bound");
    return pool_->Spawn(args...);
  }

 private:
  Pool* pool_ = nullptr;
};

/// A pool and its factory, owned together (by an installer component), bound in a container as the
/// factory type `F` (derived from PlaceholderFactory), under `id` when it is not empty.
template <class F>
class BoundPool {
 public:
  BoundPool(Container& container, Runtime& runtime, Object& installer, std::string templateName, int initialSize,
            std::string id = {})
      : pool_(runtime, installer, std::move(templateName), initialSize), container_(&container), id_(std::move(id)) {
    factory_.BindPool(pool_);
    if (id_.empty())
      container.Bind<F>(factory_);
    else
      container.BindId<F>(factory_, id_);
  }
  ~BoundPool() {
    if (id_.empty())
      container_->Unbind<F>(factory_);
    else
      container_->UnbindId<F>(factory_, id_);
  }
  typename F::Pool& pool() { return pool_; }
  F& factory() { return factory_; }

 private:
  typename F::Pool pool_;
  F factory_;
  Container* container_;
  std::string id_;
};

}  // namespace engine
