#pragma once
#include "kits/breaking/AbstractBreakOb.h"

namespace zonehold {

/// A fragment that drops where it was cut from.
class BreakOb_std : public AbstractBreakOb {
 public:
  void ShowOnScane() override { PlaceAndRelease(); }
};

}  // namespace zonehold
