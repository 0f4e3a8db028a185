#pragma once
// An interaction mode that a UI element can start (dragging a card onto the map to build). The
// user-action manager finds the modes among its children and hands them out by kind.
#include "framework/core/AbstractBehaviour.h"
#include "framework/input/TypeUserAction.h"

namespace zonehold {

class UserAction : public AbstractBehaviour {
 public:
  /// The kind this mode is registered under.
  virtual TypeUserAction Get_TypeUserAction() const = 0;
  /// The mode is in progress.
  virtual bool IS_Action() const = 0;
  /// Prepares the mode; called by the manager's Init before it is registered.
  virtual void Init() = 0;
};

}  // namespace zonehold
