#pragma once
#include <memory>

namespace zonehold {

class DoMatt_vector3;
class DoMatt_float;
class DoMatt_rot;
class DoMatt_angle;

/// Makes followers and steps them every frame. The caller keeps the follower it gets and calls its
/// Dispose when done.
class IDoMattManager {
 public:
  virtual ~IDoMattManager() = default;
  virtual std::shared_ptr<DoMatt_vector3> Create_DoMatt_vector3() = 0;
  virtual std::shared_ptr<DoMatt_float> Create_DoMatt_float() = 0;
  virtual std::shared_ptr<DoMatt_rot> Create_DoMatt_rot() = 0;
  virtual std::shared_ptr<DoMatt_angle> Create_DoMatt_angle() = 0;
};

}  // namespace zonehold
