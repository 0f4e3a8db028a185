#pragma once
// The plain pool element: a kind and a count, nothing done on show or hide.
#include "framework/core/AbstractBehaviour.h"
#include "framework/pools/IPoolElement.h"

namespace zonehold {

class OnePoolElem : public AbstractBehaviour, public IPoolElement {
 public:
  TypePool _typePool = TypePool::not_;
  int _countPool = 10;

  TypePool typePool() const override { return _typePool; }
  int countPool() const override { return _countPool; }
  void Init() override {}
  void OnShow() override {}
  void OnHide() override {}
};

}  // namespace zonehold
