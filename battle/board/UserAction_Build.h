#pragma once
// Dragging a card onto the map to build. For now the mode only takes note of the card a drag
// starts on; placing the house (following the finger, testing the ground, paying) comes with the
// drag-to-build work.
#include "engine/core/Handle.h"
#include "framework/input/UserAction.h"

namespace zonehold {

class UI_Card;

class UserAction_Build : public UserAction {
 public:
  TypeUserAction Get_TypeUserAction() const override { return TypeUserAction::Build; }
  bool IS_Action() const override { return isAction; }
  void Init() override {}

  /// A drag starts on `card`.
  virtual void StartProcessMover(UI_Card& card);

  /// The card of the last drag start, and how many drags started.
  engine::Handle<UI_Card> lastCard;
  int countStart = 0;

 protected:
  bool isAction = false;
};

}  // namespace zonehold
