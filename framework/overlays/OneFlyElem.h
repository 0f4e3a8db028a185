#pragma once
// The plain flying icon: shown and hidden as it is.
#include "framework/overlays/UIElemExtension.h"
#include "framework/overlays/IFlyElem.h"

namespace zonehold {

class OneFlyElem : public UIElemExtension, public IFlyElem {
 public:
  /// Editor data.
  TypeUIFly _typeUIFly = TypeUIFly::not_;
  int _countPool = 10;

  TypeUIFly typeUIFly() const override { return _typeUIFly; }
  int countPool() const override { return _countPool; }
  void OnShow() override {}
  void OnHide() override {}
  engine::Object& GetGameObject() override { return object(); }
};

}  // namespace zonehold
