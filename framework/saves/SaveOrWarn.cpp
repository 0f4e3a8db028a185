/*
 * Runs a save and turns its SaveError into a logged failure and false.
 */
#include "framework/saves/SaveOrWarn.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace zonehold {

void WarnFailedSave(const SaveError& e, const std::string& what) {
  // An empty what would otherwise put a bare ": " before the message.
  WarnFailedWrite(e.Settings(), what.empty() ? std::string(e.what()) : what + ": " + e.what());
}

bool SaveOrWarn(const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const SaveError& e) {
    WarnFailedSave(e);
    return false;
  }
}

}  // namespace zonehold
