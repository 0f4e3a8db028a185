#pragma once
#include "framework/overlays/IFollowerElem.h"
#include "framework/overlays/UIElemExtension.h"

namespace zonehold {

/// The plain follower element: its values go through its templates.
class OneFollowerElem : public UIElemExtension, public IFollowerElem {
 public:
  // Editor data.
  TypeUIFollower _typeUIFollower = TypeUIFollower::not_;
  int _countPool = 10;
  engine::Vec3 _offsetMir{};

  TypeUIFollower typeUIFollower() const override { return _typeUIFollower; }
  int countPool() const override { return _countPool; }
  engine::Vec3 offsetMir() const override { return _offsetMir; }
  void OnShow() override {}
  void OnHide() override {}
  engine::Object& GetGameObject() override { return object(); }
};

}  // namespace zonehold
