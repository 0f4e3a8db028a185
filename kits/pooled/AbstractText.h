#pragma once
#include <string>

#include "engine/core/Math.h"
#include "kits/pooled/PooledItem.h"

namespace zonehold {

/// A pooled floating text.
class AbstractText : public PooledItem<AbstractText> {
 public:
  /// Shows `textToUp` in the label's current colour and size and starts the rise.
  virtual void GoToUp(const std::string& textToUp) = 0;
  virtual void GoToUp(const std::string& textToUp, engine::Color color) = 0;
  /// With its own font size and its own rise.
  virtual void GoToUp(const std::string& textToUp, float sizeText, float HightAnim) = 0;
};

}  // namespace zonehold
