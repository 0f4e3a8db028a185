#pragma once
// The save of a writer that plays on whatever the disk does. Most writers save to keep progress:
// the match's start and end, the tutorial's end, a purchase, a chosen name or avatar, a chest's
// unlocking, coins. When such a save fails (a data folder that cannot be written, a disk that
// fails or fills during play) the game goes on with what it holds, and the next save tries again.
// The writers that undo or complete what a failed save leaves (the settling of a match, which puts
// its stores back) call a store's throwing Save themselves and tell the failure by the same rule
// (WarnFailedSave): whatever fails, a failing disk warns once and is never an error.
#include <functional>
#include <string>

#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

/// Tells a failed save by the one rule of a failing disk (engine::SettingsStore::WarnFailedWrite,
/// through the world's settings store `e` names): the first in the world's data folder warns that
/// progress will not be kept, later ones are lines of information. `what`, when given, says what is left undone ("the match in arena 1 is not settled").
void WarnFailedSave(const SaveError& e, const std::string& what = {});

/// Runs `save`; a SaveError is logged as a warning that progress will not be kept (once for the
/// folder, as for a folder found unusable at the start; an information line after that) and goes
/// no further. Any other error reaches the caller. Returns whether the save was written.
bool SaveOrWarn(const std::function<void()>& save);

/// The same with `store.Save()`.
template <class Store>
  requires requires(Store& s) { s.Save(); }
bool SaveOrWarn(Store& store) {
  return SaveOrWarn(std::function<void()>([&store] { store.Save(); }));
}

}  // namespace zonehold
