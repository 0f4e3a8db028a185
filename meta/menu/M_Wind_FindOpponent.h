#pragma once
// The find-opponent window: with the internet reachable it waits a random 1 to 7 seconds (real
// time) and loads the battle map the player's level selects; without it, the no-internet window
// takes its place. Nothing cancels a scheduled load.
#include "framework/windows/AbstractWind.h"

namespace engine {
class Reachability;
class TweenManager;
}  // namespace engine

namespace zonehold {

class IDataMainManager;
class ISceneManager;
class IWindManager;
class MetaMM;

class M_Wind_FindOpponent : public AbstractWind {
 public:
  M_Wind_FindOpponent() { typeWind = TypeWind::Meta_FindOpponent; }
  void Inject(engine::Container& c) override;

  /// The battle map of a level: ((nLevel - 2) rem 6) + 3, a level below 1 counting as 1.
  static int SceneOfLevel(int nLevel);
  /// The delay drawn at the last opening, seconds.
  float LastDelay() const { return lastDelay_; }

 protected:
  void OnOpenWind() override;
  void OnCloseWind() override {}

 private:
  IDataMainManager* dataMainManager = nullptr;
  ISceneManager* sceneManager = nullptr;
  IWindManager* windManager = nullptr;
  engine::Reachability* reachability = nullptr;
  engine::TweenManager* tweens = nullptr;
  float lastDelay_ = 0;
};

/// The no-internet window: checks once a second of game time while open and hands back to the
/// find-opponent window once the internet is reachable again. Its close control stops the polling
/// and calls the battle off: the menu takes taps again (the fee stays paid).
class M_Wind_NoInter : public AbstractWind {
 public:
  M_Wind_NoInter() {
    typeWind = TypeWind::Meta_NoInter;
    WantCallbacks(kUpdate);
  }
  void Inject(engine::Container& c) override;
  void Update() override;
  bool Polling() const { return polling_; }

 protected:
  void OnOpenWind() override;
  void OnCloseWind() override;

 private:
  IWindManager* windManager = nullptr;
  engine::Reachability* reachability = nullptr;
  MetaMM* metaMM = nullptr;
  bool polling_ = false;
  bool handingBack_ = false;  // closing itself for the find-opponent window
  float waited_ = 0;
};

}  // namespace zonehold
