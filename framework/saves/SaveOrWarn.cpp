#include "framework/saves/SaveOrWarn.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace zonehold {

bool SaveOrWarn(const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const SaveError& e) {
    std::string folder = e.Path().empty() ? std::string() : engine::Files::FolderOf(e.Path());
    if (engine::Files::ClaimUnusableFolderNotice(folder))
      engine::Log::Warning("{}: progress will not be kept; the game goes on, and the next save tries again", e.what());
    else
      engine::Log::Info("{}; the game goes on", e.what());
    return false;
  }
}

}  // namespace zonehold
