#pragma once
// The plain pool element: a kind and a count, nothing done on show or hide.
#include "framework/AbstractBehaviour.h"
#include "framework/IPoolElement.h"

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
