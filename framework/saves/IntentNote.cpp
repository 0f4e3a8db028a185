#include "framework/saves/IntentNote.h"

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace zonehold {

IntentNote::IntentNote(engine::SettingsStore& settings, std::string key, std::string what)
    : settings_(settings), key_(std::move(key)), what_(std::move(what)) {}

bool IntentNote::Exists() const { return settings_.HasKey(key_); }

void IntentNote::Write(const nlohmann::json& note) {
  settings_.SetString(key_, note.dump());
  // (The settings store told the failure; each store's save writes the note first, so none of
  // the change reaches the disk before it.)
  if (!settings_.LastWriteOk()) engine::Log::Info("The note of the {} is not written yet; the saves write it first", what_);
}

void IntentNote::SaveAndDrop(const std::function<void()>& saves) {
  saves();
  Drop();
}

void IntentNote::Drop() { settings_.DeleteKey(key_); }

bool IntentNote::Read(const std::function<void(const nlohmann::json&)>& use) {
  if (!Exists()) return false;
  try {
    use(nlohmann::json::parse(settings_.GetString(key_)));
  } catch (const std::exception& e) {
    engine::Log::Damage("The note of an interrupted {} cannot be read ({}); it is dropped", what_, e.what());
    Drop();
    return false;
  }
  return true;
}

}  // namespace zonehold
