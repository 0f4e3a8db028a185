#pragma once
// A service a component works without. Every other service a component takes at injection is
// resolved strictly (`Container::Resolve`), so a missing one fails the scene's build; a member of
// this type says in the component's declaration that its absence is allowed, and the code that
// uses it asks first.
#include "engine/core/Container.h"

namespace engine {

template <class T>
class Optional {
 public:
  Optional() = default;

  /// Takes the nearest binding of `T` from `container` upward, or nothing.
  void Resolve(const Container& container) { p_ = container.TryResolve<T>(); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
