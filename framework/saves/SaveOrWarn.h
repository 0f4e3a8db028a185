#pragma once
// The save of a writer that plays on whatever the disk does. Most writers save to keep progress:
// the match's start and end, the tutorial's end, a purchase, a chosen name or avatar, a chest's
// unlocking, coins. When such a save fails (a data folder that cannot be written, a disk that
// fails or fills during play) the game goes on with what it holds, and the next save tries again.
// Only the writers that undo what a failed save leaves (the settling of a match, the opening of a
// chest) call a store's throwing Save themselves.
#include <functional>

#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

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
