#pragma once
// Small pieces both physics worlds use in their .cpp files: registries whose members remember
// their index, and looking up tracked things and layer bits.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine::physics_detail {

/// The live thing of `id` as a `T`, or null once it is gone.
template <class T>
T* LiveAs(HandleId id) {
  return static_cast<T*>(Tracked::Lookup(id));
}

/// Whether `layer` is one of the layers of `mask`.
inline bool InMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < PhysicsLayers::kMaxLayers && (mask >> layer & 1u);
}

/// Swap-removal from a registry whose members remember their index in `field` (-1: not listed).
template <class T>
void Unlist(std::vector<T*>& v, T& item, int T::*field) {
  int i = item.*field;
  if (i < 0) return;
  v[i] = v.back();
  v[i]->*field = i;
  v.pop_back();
  item.*field = -1;
}
template <class T>
void Enlist(std::vector<T*>& v, T& item, int T::*field) {
  item.*field = static_cast<int>(v.size());
  v.push_back(&item);
}

}  // namespace engine::physics_detail
