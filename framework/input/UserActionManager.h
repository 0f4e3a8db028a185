#pragma once
// The user-action registry: the modes under the manager's object, filled by Init (once per battle
// scene, by the loading phase) and kept as long as the manager lives.
#include <map>

#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/input/IUserActionManager.h"
#include "framework/input/UserAction.h"

namespace zonehold {

class UserActionManager : public AbstractService<IUserActionManager>, public IUserActionManager {
 public:
  void Init() override;
  UserAction& Get_UserAction(TypeUserAction typeUserAction) override;

  /// Registered modes (tests and diagnostics).
  size_t Count() const { return dict_TypeUserAction_UserAction.size(); }

 private:
  // Handles: a mode destroyed before its manager is reported as missing, never handed out freed.
  std::map<TypeUserAction, engine::Handle<UserAction>> dict_TypeUserAction_UserAction;
};

}  // namespace zonehold
