#pragma once
// What the menu's areas ask of the menu scene's service (MetaMM, which binds itself as this too):
// a tab switch, the entry into a match, and whether the menu takes taps now.
#include "meta/hub/TypeMetaVkladka.h"

namespace zonehold {

class IMetaMenu {
 public:
  virtual ~IMetaMenu() = default;
  /// Switches to a tab; a value outside the tabs throws std::out_of_range naming "typeMetaVkladka".
  virtual void OpenVkladka(TypeMetaVkladka typeMetaVkladka) = 0;
  /// Pays the arena's entry fee and starts the way into its match. Callers check the gems first.
  virtual void StartGame(int numberArena) = 0;
  /// False while a load runs, a battle is on its way or a match is being settled.
  virtual bool TakesTaps() const = 0;
};

}  // namespace zonehold
