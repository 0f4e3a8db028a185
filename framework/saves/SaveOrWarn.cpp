#include "framework/saves/SaveOrWarn.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace zonehold {

void WarnFailedSave(const SaveError& e, const std::string& what) {
  std::string folder = e.Path().empty() ? std::string() : engine::Files::FolderOf(e.Path());
  engine::Files::WarnFailedWrite(folder, what.empty() ? std::string(e.what()) : what + ": " + e.what());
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
