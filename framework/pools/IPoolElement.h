#pragma once
// The part of a pooled object that names its kind and reacts to being handed out and back.
#include "framework/pools/TypePool.h"

namespace zonehold {

class IPoolElement {
 public:
  virtual ~IPoolElement() = default;
  virtual TypePool typePool() const = 0;
  /// Copies to prepare when the pool is built.
  virtual int countPool() const = 0;
  /// Once, when the copy is made.
  virtual void Init() = 0;
  /// Each time the copy is handed out (after it is placed and activated).
  virtual void OnShow() = 0;
  /// Each time the copy is handed back (before it is deactivated).
  virtual void OnHide() = 0;
  virtual void Do1() {}
};

}  // namespace zonehold
