#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace zonehold {

class AbstractText;

class ITextManager {
 public:
  virtual ~ITextManager() = default;
  /// World units a text rises.
  virtual float hightAnim() const = 0;
  /// Seconds of the rise and of the fade.
  virtual float timeAmin() const = 0;
  virtual bool isFade() const = 0;
  /// A text under `parent` (none: top level) at the world point `posMir`, rising; null when the
  /// kit has no pool or the point is not finite.
  virtual AbstractText* Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp) = 0;
  virtual AbstractText* Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp,
                              engine::Color color) = 0;
  virtual AbstractText* Creat(engine::Transform* parent, engine::Vec3 posMir, const std::string& textToUp,
                              float sizeText, float HightAnim) = 0;
  /// Removes a showing text and returns it to its pool; anything else is ignored.
  virtual void Del(AbstractText* text) = 0;
};

}  // namespace zonehold
