/*
 * Collects the user-action modes found under the manager's object into a map by kind and answers
 * lookups from it. Init must run before a lookup can succeed, and both duplicates and unknown
 * kinds end in an exception.
 */
#include "framework/input/UserActionManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace zonehold {

namespace {
std::string KindName(TypeUserAction k) { return std::to_string(static_cast<int>(k)); }
}  // namespace

void UserActionManager::Init() {
  dict_TypeUserAction_UserAction.clear();
  for (UserAction* action : object().FindAllInChildren<UserAction>()) {
    // The mode is prepared before its kind is read, so a kind settled in its Init is the one
    // registered.
    action->Init();
    TypeUserAction kind = action->Get_TypeUserAction();
    if (dict_TypeUserAction_UserAction.count(kind))
      throw std::invalid_argument("UserActionManager: a second user action of kind " + KindName(kind) + " (" +
                                  action->Path() + ")");
    dict_TypeUserAction_UserAction.emplace(kind, engine::Handle<UserAction>(*action));
  }
}

UserAction& UserActionManager::Get_UserAction(TypeUserAction typeUserAction) {
  auto it = dict_TypeUserAction_UserAction.find(typeUserAction);
  UserAction* action = it != dict_TypeUserAction_UserAction.end() ? it->second.Get() : nullptr;
  if (!action) throw std::out_of_range("UserActionManager: no user action of kind " + KindName(typeUserAction));
  return *action;
}

}  // namespace zonehold
