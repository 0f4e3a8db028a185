#pragma once
// A general game-state machine of the same shape as the phase machine: begin, game, win, lost.
// Part of the framework; no scene uses it at present.
#include <memory>
#include <vector>

#include "framework/core/AbstractService.h"
#include "framework/core/ObserverList.h"
#include "framework/flow/PhaseKind.h"

namespace zonehold {

class GameStateMachine;
class IGameState;
using GameStateKind = PhaseKind<IGameState>;

struct GameStateData {
  bool isGame = false;
};

class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void StartGame() = 0;
  virtual void WinGame() = 0;
  virtual void LostGame() = 0;

  explicit IGameState(GameStateMachine& machine) : gameStateMachine(machine) {}

 protected:
  GameStateMachine& gameStateMachine;
};

/// Told the new current state after each switch.
class IOnChangeGameState {
 public:
  virtual ~IOnChangeGameState() = default;
  virtual void Do(IGameState& current_GameState) = 0;
};

class IGameStateMachine {
 public:
  virtual ~IGameStateMachine() = default;
  virtual GameStateData& data() = 0;
  virtual void SwitchGameState(const GameStateKind& kind) = 0;
  /// Re-entrancy: as every ObserverList; notified after the switch is complete.
  virtual ObserverList<IOnChangeGameState>& OnChangeGameState() = 0;
  template <class T>
  void SwitchGameState() {
    SwitchGameState(GameStateKind::Of<T>());
  }
};

class Begin_GameState;
class Game_GameState;
class Win_GameState;
class Lost_GameState;

class GameStateMachine : public AbstractService<IGameStateMachine>, public IGameStateMachine {
 public:
  /// Binds itself, then makes the four states and enters Begin_GameState.
  void InstallBindings(engine::Container& container) override;

  GameStateData& data() override { return data_; }
  /// Exits the current state and enters the first of `kind`, then notifies; a kind without a state
  /// is refused (logged).
  void SwitchGameState(const GameStateKind& kind) override;
  using IGameStateMachine::SwitchGameState;
  ObserverList<IOnChangeGameState>& OnChangeGameState() override { return onChangeGameState; }
  IGameState* Current() const { return current_GameState; }

 private:
  GameStateData data_;
  std::vector<std::unique_ptr<IGameState>> list_GameState;
  IGameState* current_GameState = nullptr;
  ObserverList<IOnChangeGameState> onChangeGameState;
};

class Begin_GameState : public IGameState {
 public:
  using IGameState::IGameState;
  void Enter() override { gameStateMachine.data().isGame = false; }
  void Exit() override {}
  void StartGame() override { gameStateMachine.SwitchGameState<Game_GameState>(); }
  void WinGame() override;
  void LostGame() override;
};

class Game_GameState : public IGameState {
 public:
  using IGameState::IGameState;
  void Enter() override { gameStateMachine.data().isGame = true; }
  void Exit() override {}
  void StartGame() override {}
  void WinGame() override { gameStateMachine.SwitchGameState<Win_GameState>(); }
  void LostGame() override { gameStateMachine.SwitchGameState<Lost_GameState>(); }
};

/// Both end states: not in game, every request ignored.
class End_GameState : public IGameState {
 public:
  using IGameState::IGameState;
  void Enter() override { gameStateMachine.data().isGame = false; }
  void Exit() override {}
  void StartGame() override {}
  void WinGame() override {}
  void LostGame() override {}
};

class Win_GameState : public End_GameState {
 public:
  using End_GameState::End_GameState;
};

class Lost_GameState : public End_GameState {
 public:
  using End_GameState::End_GameState;
};

}  // namespace zonehold
