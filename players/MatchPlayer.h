#pragma once
// The scripted players of headless matches, on the player's side of a battle scene:
// - idle builds and buys nothing, and presses fight as soon as the arena opens;
// - sensible builds warehouses at the spots it holds, beacons toward the free spots it does not
//   hold yet, towers where opponents come near and barracks on its front, then in the arena buys
//   and merges while it can and presses fight;
// - mirror is the computer opponent itself (Enemy2MM) playing the player's side.
// A run that goes back to the menu (`pressContinue`) has every kind press Continue on the result
// window, a second after it opens, as a player who has read it would, and in the menu tap through
// what the settling shows (MenuPlayer.h).
// In the tutorial match every kind builds what the tutorial asks for, where it asks.
// Every choice is a function of the board: a seeded match repeats.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/records/TypeHouse.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/core/AbstractService.h"
#include "players/PlayerKind.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace zonehold {

class CardSaver;
struct CardTable;
class IHodManager;
class House;
class HouseMM;
class HouseSaver;
class ISideWallet;
class IWindManager;
class ISubjectManager;
class ResMM;
class ResMir;
class UIArena_but;
class ZonaMM;

/// The kind of player a run asked for, bound in the world's project container.
class MatchPlayerChoice : public AbstractService<MatchPlayerChoice> {
 public:
  PlayerKind kind = PlayerKind::Idle;
  bool pressContinue = false;
  /// The match starter sent the run to the menu to settle the folder's last match first; the
  /// menu player goes back to the starter once it is settled (and clears this).
  bool settleFirst = false;
  /// The starter has sent the run to the menu once already (it does so once a run).
  bool settledFirst = false;
};
/// Binds `kind` (and whether it presses Continue at the end) for the battle scenes this world
/// loads, and a menu player (MenuPlayer.h) that taps through what the menu's settling shows.
void BindMatchPlayer(engine::Runtime& runtime, PlayerKind kind, bool pressContinue = false);

class MatchPlayer : public AbstractBehaviour {
 public:
  PlayerKind kind = PlayerKind::Idle;
  /// Presses Continue once the result window has been open for `kReadResult` seconds.
  bool pressContinue = false;
  static constexpr float kReadResult = 1.0f;
  /// Game seconds between two decisions while building.
  float thinkEvery = 0.75f;

  MatchPlayer();
  ~MatchPlayer() override;
  void Inject(engine::Container& container) override;
  void Update() override;

  /// Places a house of `typeHouse` for the player at the first of `candidates` where it may stand,
  /// paying its card's price; false (nothing paid, nothing left) when none will do or it cannot be
  /// paid. A warehouse takes the nearest spot with room within reach, and needs one.
  bool TryPlace(TypeHouse typeHouse, const std::vector<engine::Vec2>& candidates);
  /// Candidates made as they are tried: the function offers them in order to its argument and stops
  /// offering once that returns true (the house stands). Only as many are made as are tried.
  using Candidates = std::function<void(const std::function<bool(engine::Vec2)>& offer)>;
  bool TryPlace(TypeHouse typeHouse, const Candidates& candidates);
  /// Houses placed so far.
  int Placed() const { return placed_; }

  /// Points around `at` from radius `from` to `to`, twelve to a ring, in a fixed order, offered one
  /// by one until `offer` returns true; whether it did.
  static bool OfferRing(engine::Vec2 at, float from, float to, const std::function<bool(engine::Vec2)>& offer);
  /// At most this many points on a way (a way of 2048 units at half-unit steps).
  static constexpr size_t kTowardPoints = 4097;
  /// Points on the way from `from` to `to`, the farthest first: every half unit, or kTowardPoints
  /// evenly spaced on a longer way; none when its length (or its square) is no finite float.
  static std::vector<engine::Vec2> Toward(engine::Vec2 from, engine::Vec2 to);

 private:
  /// The mirror: the opponent on the Player object driven through the match's phases.
  void MirrorStep();
  void ThinkBuild();
  void TutorialStep();
  /// Presses the best arena button that can be pressed (when `press`); whether one could be.
  bool ArenaStep(bool press);
  void PressFight();
  /// Presses the open result window's Continue button when it is time; whether a window is open.
  bool ContinueStep();
  bool BuildWarehouse();
  bool BuildBeacon();
  bool BuildTower(bool threatOnly);
  bool BuildBarracks();
  /// The card that builds the kind, or null.
  const CardTable* CardOf(TypeHouse typeHouse) const;
  /// Whether the player's wallet holds the price of the kind's card (false without a card).
  bool CanPay(TypeHouse typeHouse) const;
  /// Whether a house of the kind may stand at `p` for the player (the territory's placement rule
  /// for the kind's clearance radius, without making a house).
  bool CanStand(TypeHouse typeHouse, engine::Vec2 p) const;
  int CountMy(TypeHouse typeHouse) const;

  ISideWallet* wallet = nullptr;  // the player's
  HouseMM* houseMM = nullptr;
  HouseSaver* houseSaver = nullptr;
  CardSaver* cardSaver = nullptr;
  ResMM* resMM = nullptr;
  ZonaMM* zonaMM = nullptr;
  ISubjectManager* subjects = nullptr;
  std::map<TypeHouse, float> radius_;
  IHodManager* hodManager = nullptr;
  IWindManager* windManager = nullptr;
  double continueAt_ = -1;
  bool continued_ = false;
  bool continueRefused_ = false;  // the tap on Continue was refused once (said once)
  /// The mirror's opponent: set up, in its build phase, in its arena turn.
  bool mirrorReady_ = false, mirrorBuilding_ = false, mirrorInArena_ = false;
  double nextThink_ = 0;
  /// Presses in one arena phase; a shop that keeps a button lit without taking the press is left
  /// after this many and the fight pressed.
  static constexpr int kArenaPresses = 24;
  int arenaPresses_ = 0;
  /// The shop's buttons in scene order, gathered at the first look of an arena phase: the shop is
  /// made with the scene, so one walk of the scene a phase finds every button there is.
  std::vector<engine::Handle<UIArena_but>> shop_;
  bool shopGathered_ = false;
  int placed_ = 0;
};

}  // namespace zonehold
