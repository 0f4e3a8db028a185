#pragma once
#include "framework/saves/BoxedValue.h"
#include "framework/saves/DataMain.h"

namespace zonehold {

/// Told after each accepted write of the main data store: the key, what a read gave before the
/// write, and the value stored (after its limits). A write of an equal value is told too.
class IOnChangeDataMain {
 public:
  virtual ~IOnChangeDataMain() = default;
  virtual void Do(DataMainPeremen dataMainPeremen, const BoxedValue& oldValue, const BoxedValue& newValue) = 0;
};

}  // namespace zonehold
