#pragma once
// A set of objects or components that someone else may free (a pooled object destroyed with the
// parent it was put under, a scene object destroyed by a caller). It holds handles, in the order
// the members joined; a freed member is dropped the next time the set is read, never touched.
// Lookups compare the live members' addresses with the one asked about and never read through it,
// so asking about something already freed is safe: it is simply not a member.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

template <class T>
class HandleSet {
 public:
  /// Adds `item`; false when it is a member already.
  bool Add(T& item) {
    if (Contains(&item)) return false;
    Handle<T> h(&item);
    index_[&item] = h;
    order_.push_back(h);
    return true;
  }
  /// Whether `item` is a live member.
  bool Contains(const T* item) const {
    auto it = item ? index_.find(item) : index_.end();
    if (it == index_.end()) return false;
    if (it->second.Get() == item) return true;
    index_.erase(it);  // freed; its address may have been taken by something else since
    return false;
  }
  /// Removes `item`; false when it was not a live member.
  bool Remove(const T* item) {
    if (!Contains(item)) return false;
    auto it = index_.find(item);
    const HandleId id = it->second.Id();
    index_.erase(it);
    std::erase_if(order_, [id](const Handle<T>& h) { return h.Id() == id; });
    return true;
  }
  /// Live members.
  size_t Size() const {
    Prune();
    return order_.size();
  }
  bool Empty() const { return Size() == 0; }
  /// The live members in the order they joined: a copy, so the caller may change the set while it
  /// walks it.
  std::vector<T*> Live() const {
    Prune();
    std::vector<T*> out;
    out.reserve(order_.size());
    for (const Handle<T>& h : order_) out.push_back(h.Get());
    return out;
  }
  void Clear() {
    order_.clear();
    index_.clear();
  }

 private:
  void Prune() const {
    std::erase_if(order_, [](const Handle<T>& h) { return !h.IsValid(); });
    std::erase_if(index_, [](const auto& e) { return !e.second.IsValid(); });
  }
  // The members in joining order, and by address for lookups; both may hold freed members until
  // the next read drops them.
  mutable std::vector<Handle<T>> order_;
  mutable std::unordered_map<const T*, Handle<T>> index_;
};

}  // namespace engine
