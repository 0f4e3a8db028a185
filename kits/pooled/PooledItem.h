#pragma once
// Base of the kits' pooled components. It keeps the pool the object was spawned from (none while it
// waits in the pool) and gives the three pool rules: the spawn hook keeps the pool, the despawn hook
// forgets it, and Dispose hands the object back. A second Dispose, or one of an object that went
// back by itself, is logged and does nothing, so an object is never returned twice.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MemoryPool.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

template <class Item, class... A>
class PooledItem : public AbstractBehaviour {
 public:
  using Pool = engine::MemoryPool<Item, A...>;
  /// The kit's factory: the container binds it to the kit's pool.
  struct Factory : engine::PlaceholderFactory<Item, A...> {};

  /// The pool this object is out of; null while it waits in the pool.
  Pool* pool = nullptr;
  bool IsOut() const { return pool != nullptr; }

  virtual void OnDespawned() { pool = nullptr; }
  virtual void OnSpawned(A..., Pool& from) { pool = &from; }
  /// Back into the pool (the despawn hook runs); logged and ignored when it is not out.
  virtual void Dispose() {
    if (!pool) {
      engine::Log::Debug("{}: not out of its pool; despawn ignored", Path());
      return;
    }
    pool->Despawn(static_cast<Item&>(*this));
  }
};

}  // namespace zonehold
