/*
 * Builds the four states once, enters the first, and carries out switches between them. A state
 * asks for a switch through the machine, which exits the old state, enters the new one and then
 * tells the observers.
 */
#include "framework/flow/GameStateMachine.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace zonehold {

void Begin_GameState::WinGame() { throw std::logic_error("Begin_GameState::WinGame is not implemented"); }
void Begin_GameState::LostGame() { throw std::logic_error("Begin_GameState::LostGame is not implemented"); }

void GameStateMachine::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  if (!list_GameState.empty()) return;  // installed again after a move across scene loads
  // Begin_GameState has to stay first, because the front of the list is the state entered below.
  list_GameState.push_back(std::make_unique<Begin_GameState>(*this));
  list_GameState.push_back(std::make_unique<Game_GameState>(*this));
  list_GameState.push_back(std::make_unique<Win_GameState>(*this));
  list_GameState.push_back(std::make_unique<Lost_GameState>(*this));
  current_GameState = list_GameState.front().get();
  // Entered directly, not through SwitchGameState, so observers are not told of this first state.
  current_GameState->Enter();
}

void GameStateMachine::SwitchGameState(const GameStateKind& kind) {
  IGameState* next = nullptr;
  for (auto& s : list_GameState)
    if (kind.Matches(*s)) {
      next = s.get();
      break;
    }
  // Tested before Exit, so a refused switch leaves the current state entered.
  if (!next) {
    engine::Log::Error("{}: no game state of kind {}; the switch is refused", Path(), kind.Name());
    return;
  }
  if (current_GameState) current_GameState->Exit();
  current_GameState = next;
  next->Enter();
  for (IOnChangeGameState& o : onChangeGameState.Enumerate()) o.Do(*next);
}

}  // namespace zonehold
