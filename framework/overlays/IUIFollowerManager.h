#pragma once
// UI elements pinned to world objects: each follows one world transform at the screen point of
// its position plus the element kind's world offset.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"
#include "framework/overlays/TypeUIFollower.h"

namespace engine {
class Transform;
}

namespace zonehold {

class IUIFollowerManager {
 public:
  virtual ~IUIFollowerManager() = default;
  /// Re-project every follower on every update and late update.
  virtual void SetUpdatePosAlways(bool isUpdatePos) = 0;
  /// Follows a world point: lends an anchor placed there, follows it and returns it; the caller
  /// passes the anchor to the other calls and gives it back with DeleteUIFollower.
  virtual engine::Transform& CreateUIFollower(engine::Vec3 posMir, TypeUIFollower typeUIFollower) = 0;
  /// Shows an element of the kind over `transformMirFollower`. A transform already followed
  /// throws std::invalid_argument, a kind without prototype std::out_of_range; neither takes an
  /// element or changes the stack.
  virtual void CreateUIFollower(engine::Transform& transformMirFollower, TypeUIFollower typeUIFollower) = 0;
  /// Hides and frees the follower (and takes back a lent anchor); an unfollowed transform is ignored.
  virtual void DeleteUIFollower(engine::Transform& transformMirFollower) = 0;
  /// Re-projects one follower now; an unfollowed transform is ignored.
  virtual void UpdatePos(engine::Transform& transformMirFollower) = 0;
  // Values for the follower's element; an unfollowed transform is ignored.
  virtual void UpdateParam(engine::Transform& transformMirFollower, float float1, int indexParam) = 0;
  virtual void UpdateParam(engine::Transform& transformMirFollower, int32_t int1, int indexParam) = 0;
  virtual void UpdateParam(engine::Transform& transformMirFollower, const std::string& string1, int indexParam) = 0;
  virtual void UpdateParam(engine::Transform& transformMirFollower, engine::Color color1, int indexParam) = 0;
  virtual void UpdateParam(engine::Transform& transformMirFollower, const engine::Sprite& sprite1, int indexParam) = 0;
  /// The element's screen point, or (0, 0) for an unfollowed transform.
  virtual engine::Vec2 GetPosPixel(engine::Transform& transformMirFollower) = 0;
  virtual bool IsExists(engine::Transform& transformMirFollower) = 0;
};

}  // namespace zonehold
