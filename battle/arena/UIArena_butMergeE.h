#pragma once
#include "battle/arena/UIArena_butMerge.h"

namespace zonehold {

/// Pays gold for the best merge of epic heroes.
class UIArena_butMergeE : public UIArena_butMerge {
 public:
  UIArena_butMergeE() : UIArena_butMerge(true) {}
};

}  // namespace zonehold
