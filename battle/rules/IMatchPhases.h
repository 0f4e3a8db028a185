#pragma once
// What the board asks of the match's phases: whether the build phase is current (a base's income
// runs only then; the tutorial's build phase is not it), and the requests a fallen base makes.
// The phases decide: outside the build phase both requests are refused.
namespace zonehold {

class IMatchPhases {
 public:
  virtual ~IMatchPhases() = default;
  virtual bool IsBuildPhase() const = 0;
  /// The player's base has fallen.
  virtual void AskLost() = 0;
  /// The opponent's base has fallen.
  virtual void AskWin() = 0;
};

}  // namespace zonehold
