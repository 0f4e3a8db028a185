#pragma once
// The rotating save file: every persistent store keeps its whole state in one file of the data
// folder and never overwrites its only readable copy.
//
//   <base>.bin       the last completed save
//   <base>_new.bin   a save being written, or one whose rotation was interrupted
//   <base>_old.bin   the save before the last one
//
// A save writes <base>_new.bin (flushed and synced), moves the main file to the old name, moves
// the new file to the main name, then syncs the folder. A load tries main, new, old in that order
// and takes the first copy that reads; a copy that is missing, too large or that the store's
// reader rejects is skipped with a warning.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

/// A save that could not create, write, move or delete one of its files.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A store's three file paths.
struct SaveFilePaths {
  std::string FilePath;
  std::string FilePath_new;
  std::string FilePath_old;

  /// "<folder>/<base>.bin", "<folder>/<base>_new.bin", "<folder>/<base>_old.bin".
  static SaveFilePaths InFolder(const std::string& folder, const std::string& baseName);
};

/// Whether a save syncs its file and the folder. Only benchmarks turn the sync off, to measure
/// what the durability costs.
enum class SaveSync { Durable, NoSync };

/// The save and load sequences over one store's file set.
class RotatingSaveFile {
 public:
  /// The largest copy a load reads; a bigger file counts as unreadable.
  static constexpr size_t kMaxFileBytes = 8u << 20;

  /// Tells whether a copy's bytes hold the store's data (its reader accepts them).
  using Readable = std::function<bool(std::span<const uint8_t>)>;

  explicit RotatingSaveFile(SaveFilePaths paths, Readable readable = {}, SaveSync sync = SaveSync::Durable)
      : paths_(std::move(paths)), readable_(std::move(readable)), sync_(sync) {}

  const SaveFilePaths& Paths() const { return paths_; }

  /// Writes `bytes` as the new main file and rotates the previous one to the old name. Throws
  /// SaveError naming the file on any failure; the steps done before it stay done. A readable new
  /// file without a main file (an interrupted rotation) is first moved to the main name.
  void Save(std::span<const uint8_t> bytes) const;

  /// Reads the first copy, in the order main, new, old, that `read` accepts (returns a value
  /// for); null when none does. `read` may also throw to reject a copy. Never writes.
  template <class T>
  std::optional<T> Load(const std::function<std::optional<T>(std::span<const uint8_t>)>& read) const {
    for (const std::string* path : {&paths_.FilePath, &paths_.FilePath_new, &paths_.FilePath_old}) {
      auto bytes = engine::Files::ReadAll(*path, kMaxFileBytes);
      if (!bytes) {
        Skip(*path, engine::Files::Exists(*path) ? "it cannot be read or is too large" : "it is missing");
        continue;
      }
      try {
        if (std::optional<T> value = read(*bytes)) return value;
        Skip(*path, "it does not hold this store's data");
      } catch (const std::exception& e) {
        Skip(*path, e.what());
      }
    }
    return std::nullopt;
  }

 private:
  void Skip(const std::string& path, const std::string& why) const;
  bool NewCopyReadable() const;

  SaveFilePaths paths_;
  Readable readable_;
  SaveSync sync_;
};

/// The data version this build reads; stored under kDataVersionKey in the settings store.
inline constexpr int kDataVersion = 65;
inline constexpr const char* kDataVersionKey = "VERSION_DATA_MAIN";

/// The data folder of a world: the folder that holds its settings store, where the stores' files lie.
std::string DataFolderOf(const engine::SettingsStore& settings);

/// True when the settings store holds the integer kDataVersion under kDataVersionKey, so stored
/// files may be read.
bool IsDataVersionCurrent(const engine::SettingsStore& settings);
/// Writes kDataVersion under kDataVersionKey unless it is already there.
void WriteDataVersion(engine::SettingsStore& settings);

/// A store's start-up: with the current data version, `state` becomes the first readable copy
/// (or `starting()` when none is, not saved); otherwise it becomes `starting()` and `save()` runs
/// at once (the files rotate as by any save; a save error reaches the caller with `state` set).
template <class T>
void LoadOrStart(const engine::SettingsStore& settings, const RotatingSaveFile& file,
                 const std::function<std::optional<T>(std::span<const uint8_t>)>& read,
                 const std::function<T()>& starting, T& state, const std::function<void()>& save) {
  if (IsDataVersionCurrent(settings)) {
    if (std::optional<T> loaded = file.Load<T>(read)) {
      state = std::move(*loaded);
      return;
    }
    engine::Log::Warning("No readable copy of {}; starting from the starting records", file.Paths().FilePath);
    state = starting();
    return;
  }
  state = starting();
  save();
}

/// How one store's state becomes a file and back. `read` returns null (or throws) for bytes that
/// do not hold the store's state.
template <class T>
struct SaveCodec {
  std::function<std::vector<uint8_t>(const T&)> write;
  std::function<std::optional<T>(std::span<const uint8_t>)> read;
};

/// One store's file set in the persistent data folder, with the store's codec: what every store
/// (main data, record savers, arena, chest and league stores) saves and loads through.
template <class T>
class StoreFile {
 public:
  StoreFile(std::string baseName, SaveCodec<T> codec) : baseName_(std::move(baseName)), codec_(std::move(codec)) {}

  /// The paths in the data folder the store started in (Start), else in the working folder.
  SaveFilePaths Paths() const { return SaveFilePaths::InFolder(folder_.empty() ? "." : folder_, baseName_); }
  /// The folder of the store's files; Start sets it to the folder of the settings store.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& BaseName() const { return baseName_; }
  const SaveCodec<T>& Codec() const { return codec_; }

  /// Writes `state` by the rotating save; throws SaveError (or the codec's error, before any file
  /// is touched).
  void Save(const T& state) const {
    std::vector<uint8_t> bytes = codec_.write(state);
    File().Save(bytes);
  }
  /// The first readable copy, or null.
  std::optional<T> Load() const { return File().template Load<T>(codec_.read); }
  /// The start-up of LoadOrStart over this file set; `save` (by default Save(state)) is how the
  /// store saves a fresh start.
  void Start(const engine::SettingsStore& settings, const std::function<T()>& starting, T& state,
             std::function<void()> save = {}) {
    folder_ = DataFolderOf(settings);
    if (!save) save = [&] { Save(state); };
    LoadOrStart<T>(settings, File(), codec_.read, starting, state, save);
  }

 private:
  RotatingSaveFile File() const {
    auto read = codec_.read;
    return RotatingSaveFile(Paths(), [read](std::span<const uint8_t> b) { return read(b).has_value(); });
  }

  std::string baseName_;
  std::string folder_;
  SaveCodec<T> codec_;
};

}  // namespace zonehold
