#pragma once
#include "framework/input/TypeUserAction.h"

namespace zonehold {

class UserAction;

/// The registry of user-action modes.
class IUserActionManager {
 public:
  virtual ~IUserActionManager() = default;
  /// Collects the active modes on the manager's object and below, in hierarchy order, initialises
  /// each and registers it under its kind. A second mode of one kind throws std::invalid_argument
  /// naming the kind; the modes after it stay unregistered and uninitialised.
  virtual void Init() = 0;
  /// The registered mode of a kind; std::out_of_range naming the kind when none is.
  virtual UserAction& Get_UserAction(TypeUserAction typeUserAction) = 0;
};

}  // namespace zonehold
