#pragma once
#include "battle/arena/UIArena_butMerge.h"

namespace zonehold {

/// Pays gold for the best merge of simple heroes.
class UIArena_butMergeS : public UIArena_butMerge {
 public:
  UIArena_butMergeS() : UIArena_butMerge(false) {}
};

}  // namespace zonehold
