#pragma once
// A change of several stores made whole. The stores' files cannot be written at once, so the
// change's writer first notes what it needs in the settings store (every write of which goes
// through to its file at once, atomically), then saves its stores, then drops the note. A start
// that finds the note (the game stopped between) acts on it once the stores are loaded, saves them
// and drops it. What the note holds, and whether a start carries the change forward or puts the
// stores back, is the writer's: a chest opening notes each value before and after, a match's
// settling the stores as they stood before it.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class SettingsStore;
}

namespace zonehold {

class IntentNote {
 public:
  /// The note kept under `key`; `what` names the change in log lines ("chest opening").
  IntentNote(engine::SettingsStore& settings, std::string key, std::string what);

  bool Exists() const;
  /// Writes the note before the saves; one that cannot be written now is written by the first
  /// store's save before its own (SettingsStore::WriteUnwritten), or that save fails too.
  void Write(const nlohmann::json& note);
  /// Runs `saves`, then drops the note: the change is whole on disk. An error of the saves
  /// reaches the caller with the note kept.
  void SaveAndDrop(const std::function<void()>& saves);
  void Drop();
  /// Hands the note a start found to `use`, which only reads it; false when there is none. A note
  /// that does not parse, or that `use` rejects by throwing, is dropped with a warning and counts
  /// as none.
  bool Read(const std::function<void(const nlohmann::json&)>& use);

 private:
  engine::SettingsStore& settings_;
  std::string key_, what_;
};

}  // namespace zonehold
