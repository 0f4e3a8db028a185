#pragma once
#include "kits/pooled/AbstractEEE.h"

namespace zonehold {

/// The template's concrete component: the pool rules and nothing more.
class EEE : public AbstractEEE {
 public:
  void Do1() override {}
};

}  // namespace zonehold
