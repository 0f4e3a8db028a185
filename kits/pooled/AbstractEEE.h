#pragma once
// The bare template of a pooled kit: every kit repeats this shape with its own word.
#include "kits/pooled/PooledItem.h"

namespace zonehold {

class AbstractEEE : public PooledItem<AbstractEEE> {
 public:
  virtual void Do1() = 0;
};

}  // namespace zonehold
