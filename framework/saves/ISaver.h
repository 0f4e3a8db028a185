#pragma once
namespace engine {
class SettingsStore;
}

namespace zonehold {

/// A record saver as the saver host starts it.
class ISaver {
 public:
  virtual ~ISaver() = default;
  /// Indexes the editor tables and loads the records (or starts them and saves, when the data
  /// version in `settings` is not current).
  virtual void Init(engine::SettingsStore& settings) = 0;
  /// Replaces the records by fresh starting records and saves.
  virtual void Reset() = 0;
  /// Writes the records by the rotating save file; throws SaveError.
  virtual void Save() = 0;
};

/// Told when the saver host's records change (nothing notifies it yet).
class IOnChangeSaver {
 public:
  virtual ~IOnChangeSaver() = default;
  virtual void Do() = 0;
};

}  // namespace zonehold
