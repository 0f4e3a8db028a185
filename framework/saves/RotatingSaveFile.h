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
// and takes the first copy that reads cleanly; a copy that is too large, not a regular file or that
// the store's reader rejects is skipped with a warning, and so is a damaged copy: one that reads but
// holds what the store never writes (a value whose check code does not match, a value outside its
// limits, a record of a kind the store does not know). A missing copy is skipped with a line of
// information: a first start has none yet, and a store that has saved once has no old copy. Only
// when no copy reads cleanly does the newest damaged copy load, repaired by the store's own rule,
// with one warning naming the file and what is wrong.
//
// No copy is deleted unless a readable newer copy of the store exists. A save that finds the main
// copy unreadable first keeps it aside as "<base>.bad" (and likewise an unreadable new or old copy
// as "<base>_new.bad", "<base>_old.bad"; the latest one kept), so the copy that loaded becomes the
// old file and nothing unreadable is rotated over it. Rotations never touch the kept-aside names.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/Journal.h"

namespace zonehold {

/// A save that could not create, write, move or delete one of its files.
class SaveError : public std::runtime_error {
 public:
  explicit SaveError(const std::string& what, std::string path = {}) : std::runtime_error(what), path_(std::move(path)) {}
  /// The file the save could not create, write, move or delete ("" when not known).
  const std::string& Path() const { return path_; }
  /// The settings store of the world whose save failed, which tells the failure by the rule of a
  /// failing disk (SettingsStore::WarnFailedWrite); null when the save knew none.
  const engine::SettingsStore* Settings() const { return settings_; }
  void SetSettings(const engine::SettingsStore* settings) { settings_ = settings; }

 private:
  std::string path_;
  const engine::SettingsStore* settings_ = nullptr;
};

/// Tells a failed write by the rule of a failing disk: through `settings` (the world's store of the
/// folder, which remembers whether it has warned), or, with none, as a warning of its own.
void WarnFailedWrite(const engine::SettingsStore* settings, const std::string& what);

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

/// What a look at one copy's bytes finds.
enum class CopyVerdict : uint8_t { Unreadable, Damaged, Clean };

/// The save and load sequences over one store's file set.
class RotatingSaveFile {
 public:
  /// The largest copy a load reads; a bigger file counts as unreadable.
  static constexpr size_t kMaxFileBytes = 8u << 20;

  /// Tells whether a copy's bytes hold the store's data (its reader accepts them).
  using Readable = std::function<bool(std::span<const uint8_t>)>;

  /// Judges copies for the saves in place of `readable`, telling damaged copies apart: a damaged
  /// copy is kept aside like an unreadable one while a clean copy exists, and rotates like a
  /// readable one (it is what loaded) while none does.
  using Judge = std::function<CopyVerdict(std::span<const uint8_t>)>;
  void SetJudge(Judge judge) { judge_ = std::move(judge); }

  explicit RotatingSaveFile(SaveFilePaths paths, Readable readable = {}, SaveSync sync = SaveSync::Durable,
                            engine::FileSystem& files = engine::FileSystem::Real())
      : paths_(std::move(paths)), sync_(sync), files_(&files) {
    if (readable)
      judge_ = [readable = std::move(readable)](std::span<const uint8_t> b) {
        return readable(b) ? CopyVerdict::Clean : CopyVerdict::Unreadable;
      };
  }

  const SaveFilePaths& Paths() const { return paths_; }
  engine::FileSystem& Files() const { return *files_; }
  /// The store's base name: the main file's name without its folder and ".bin" ("DataMain").
  std::string BaseName() const;

  /// Writes `bytes` as the new main file and rotates the previous one to the old name. Throws
  /// SaveError naming the file on any failure; the steps done before it stay done. Unreadable
  /// copies are first kept aside (what the last load found, or what this save finds: a copy
  /// changed on disk since is judged again by `readable`; without `readable` every copy counts
  /// as readable), and a readable new file without a readable main file (an interrupted
  /// rotation, or the copy that loaded) is moved to the main name, so it becomes the old file.
  void Save(std::span<const uint8_t> bytes) const;

  /// Reads the first copy, in the order main, new, old, that `read` accepts (returns a value
  /// for) and in which `damage` finds nothing ("" when clean; else what is wrong, naming the key
  /// or record); null when no copy reads. `read` may also throw to reject a copy. When every copy
  /// that reads is damaged, the newest of them is the result and `damageFound` tells what is
  /// wrong with it. Never writes; what it finds guides the next Save.
  template <class T>
  std::optional<T> Load(const std::function<std::optional<T>(std::span<const uint8_t>)>& read,
                        const std::function<std::string(const T&)>& damage = {},
                        std::string* damageFound = nullptr) const {
    std::optional<T> damaged;
    int damagedAt = -1;
    std::string damagedWhy;
    for (int i = 0; i < 3; ++i) known_[i] = {};
    for (int i = 0; i < 3; ++i) {
      const std::string& path = PathOf(i);
      Copy& copy = known_[i];
      copy.stamp = files_->Stat(path);
      if (!copy.stamp) {
        copy.status = Status::Missing;
        engine::Log::Info("Save copy {} skipped: it is missing", path);
        continue;
      }
      copy.status = Status::Bad;
      std::string why;
      auto bytes = files_->ReadAll(path, kMaxFileBytes, &why);
      if (!bytes) {
        Skip(path, why);
        continue;
      }
      try {
        if (std::optional<T> value = read(*bytes)) {
          std::string why = damage ? damage(*value) : std::string();
          if (why.empty()) {
            copy.status = Status::Good;
            return value;
          }
          copy.status = Status::Damaged;
          Skip(path, "it is damaged: " + why);
          if (!damaged) {
            damaged = std::move(value);
            damagedAt = i;
            damagedWhy = why;
          }
          continue;
        }
        Skip(path, "it does not hold this store's data");
      } catch (const std::exception& e) {
        Skip(path, e.what());
      }
    }
    if (damaged) {
      engine::Log::Damage("No copy of {} is undamaged; {} loads with the damage repaired ({})", paths_.FilePath,
                          PathOf(damagedAt), damagedWhy);
      if (damageFound) *damageFound = damagedWhy;
    }
    return damaged;
  }

  /// Tells whether a copy's bytes hold only the store's starting state.
  using StartingState = std::function<bool(std::span<const uint8_t>)>;
  /// Before a store of another data version starts afresh: moves each existing copy aside as
  /// "<base>.<tag>.bin" ("DataMain.v64.bin"; "<base>_new.<tag>.bin", ...), never over an earlier
  /// one (a second one takes ".2", the next ".3", and so on). A copy that holds only the starting
  /// state (`isStarting`) has nothing to keep: it stays, without a word, and the fresh start's
  /// save rotates it. Throws SaveError when a copy cannot be moved, so that nothing is rotated away.
  void MoveAsideForVersion(const std::string& tag, const StartingState& isStarting = {}) const;

  /// True when the last Load found no copy at all, as on a first start.
  bool FoundNoCopy() const {
    for (const Copy& c : known_)
      if (c.status != Status::Missing) return false;
    return true;
  }

  /// "<folder>/<base><suffix>" for the copy at `path` ("<folder>/<base>.bin").
  static std::string AsideName(const std::string& path, const std::string& suffix);

 private:
  enum class Status : uint8_t { Unknown, Missing, Good, Bad, Damaged };
  struct Copy {
    Status status = Status::Unknown;
    std::optional<engine::FileStamp> stamp;
  };

  const std::string& PathOf(int i) const {
    return i == 0 ? paths_.FilePath : i == 1 ? paths_.FilePath_new : paths_.FilePath_old;
  }
  /// The copy's status now: as last found while its stamp is unchanged, else read again.
  Status StatusOf(int i) const;
  void SetAside(int i) const;
  void Skip(const std::string& path, const std::string& why) const;

  SaveFilePaths paths_;
  Judge judge_;  // none: every copy that exists counts as clean
  SaveSync sync_;
  engine::FileSystem* files_;
  mutable Copy known_[3];  // main, new, old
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

/// Tells by the rule of a failing disk (WarnFailedWrite) that a store's fresh start could not be
/// saved in the folder of `settings`.
void WarnFreshStartUnsaved(const engine::SettingsStore& settings, const std::string& why);

/// The settings key that keeps, after a change of data version, which stores have started afresh
/// since: a text {"from": "v64", "stores": ["DataMain", ...]}. The version key is written when the
/// first scene starts, but stores of later scenes start only then: each of them still starts
/// afresh once, with its copies moved aside under the same tag, so every store is reset together.
inline constexpr const char* kFreshStartKey = "DATA_startedAfresh";

/// What the start-up gate makes of the settings store's data version for one store.
struct DataVersionGate {
  /// Stored files are read: the version is current (and the store has started afresh since the
  /// last change, if one is noted), or the settings file itself was lost or damaged (the damage is
  /// ours, not a change of version).
  bool readFiles = false;
  /// Otherwise the tag the store's files are moved aside under: "v64", or "vunknown" when no
  /// integer version is stored.
  std::string asideTag;
};
DataVersionGate CheckDataVersion(const engine::SettingsStore& settings, const std::string& store);
/// Notes in kFreshStartKey that `store` has started afresh after the change named `tag`.
void NoteStartedAfresh(engine::SettingsStore& settings, const std::string& tag, const std::string& store);

/// A store's start-up: when the gate reads files, `state` becomes what `load()` gives (or
/// `starting()` when it gives nothing, not saved); otherwise the existing copies are moved aside
/// for their version (all but those holding only the starting state, `isStarting`), `state`
/// becomes `starting()`, `save()` runs at once (a save error reaches the caller with `state` set)
/// and the fresh start is noted.
template <class T>
void LoadOrStart(engine::SettingsStore& settings, const RotatingSaveFile& file,
                 const std::function<std::optional<T>()>& load, const std::function<T()>& starting, T& state,
                 const std::function<void()>& save, const RotatingSaveFile::StartingState& isStarting = {}) {
  const std::string store = file.BaseName();
  DataVersionGate gate = CheckDataVersion(settings, store);
  if (gate.readFiles) {
    if (std::optional<T> loaded = load()) {
      state = std::move(*loaded);
      return;
    }
    if (file.FoundNoCopy())
      engine::Log::Info("No copy of {} yet; starting from the starting records", file.Paths().FilePath);
    else
      engine::Log::Warning("No readable copy of {}; starting from the starting records", file.Paths().FilePath);
    state = starting();
    return;
  }
  file.MoveAsideForVersion(gate.asideTag, isStarting);
  // Noted before the first save: when that save fails, the game plays on and saves again, and
  // what it saves then is this version's progress, never to be moved aside at the next start.
  NoteStartedAfresh(settings, gate.asideTag, store);
  state = starting();
  save();
}

/// The same with the first readable copy of `file` (by `read`) as what loads.
template <class T>
void LoadOrStart(engine::SettingsStore& settings, const RotatingSaveFile& file,
                 const std::function<std::optional<T>(std::span<const uint8_t>)>& read,
                 const std::function<T()>& starting, T& state, const std::function<void()>& save) {
  LoadOrStart<T>(settings, file, [&] { return file.Load<T>(read); }, starting, state, save);
}

/// How one store's state becomes a file and back. `read` returns null (or throws) for bytes that
/// do not hold the store's state.
template <class T>
struct SaveCodec {
  std::function<std::vector<uint8_t>(const T&)> write;
  std::function<std::optional<T>(std::span<const uint8_t>)> read;
  /// What a copy's own check of its content finds wrong with its bytes ("" when the check matches,
  /// or the copy carries none); none for a format that keeps no such check. A copy that reads but
  /// whose check fails is damaged.
  std::function<std::string(std::span<const uint8_t>)> checkFault = {};
};

/// What a store can see wrong in a state that read: `damage` tells ("" for none; else what is
/// wrong, naming the key or the record), `repair` applies the store's rule to a damaged state that
/// has to serve because no copy is undamaged.
template <class T>
struct DamageCheck {
  std::function<std::string(const T&)> damage;
  std::function<void(T&)> repair;
};

/// One store's file set in the persistent data folder, with the store's codec: what every store
/// (main data, record savers, arena, chest and league stores) saves and loads through. It reads
/// and writes through the file layer of the settings store it was started with.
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
  /// What a load counts as damage; set before Start. Without one every copy that reads is clean.
  void SetDamageCheck(DamageCheck<T> check) {
    check_ = std::move(check);
    file_.reset();
  }

  /// Writes `state` by the rotating save; throws SaveError (or the codec's error, before any file
  /// is touched). A write of the settings that failed since is made first (a store's file never
  /// gets ahead of the settings on disk, whose notes a start acts on); when it fails again, so
  /// does this save, before any file of the store is touched.
  void Save(const T& state) const {
    std::vector<uint8_t> bytes = codec_.write(state);
    try {
      if (settings_ && !settings_->WriteUnwritten())
        throw SaveError("Save: the settings cannot be written before " + Paths().FilePath, settings_->File());
      // The journal's standing entries hold what this save writes before the file does (Journal.h).
      if (settings_ && !Journal::BeforeStoreSave(*settings_, baseName_, bytes))
        throw SaveError("Save: the journal cannot be written before " + Paths().FilePath, settings_->File());
      File().Save(bytes);
    } catch (SaveError& e) {
      e.SetSettings(settings_);
      // (A settling that plays on is told of the failure and goes on: its entry is marked.)
      if (settings_ && Journal::StoreSaveFailed(*settings_)) {
        WarnFailedWrite(settings_, e.what());
        return;
      }
      throw;
    }
    if (settings_) Journal::StoreSaved(*settings_, baseName_);
  }
  /// The store as the journal sees it: `state` is what this file holds, `save` its save.
  JournalStore Journaled(T& state, std::function<void()> save) const {
    return {baseName_, [this, &state] { return codec_.write(state); },
            [this, &state](const std::vector<uint8_t>& bytes) {
              std::optional<T> v = codec_.read(bytes);
              if (!v) throw std::runtime_error(baseName_ + ": a state that does not read");
              state = *v;  // (a copy: a list of the same length keeps its records where they are)
            },
            std::move(save)};
  }
  /// The first undamaged copy; else the newest damaged one, repaired; null when none reads.
  std::optional<T> Load() const {
    // The load reads a copy, then judges what it read: what the copy's own check found is kept
    // between the two.
    std::string checkFault;
    auto read = [this, &checkFault](std::span<const uint8_t> bytes) {
      checkFault = codec_.checkFault ? codec_.checkFault(bytes) : std::string();
      return codec_.read(bytes);
    };
    auto damageOf = [this, &checkFault](const T& state) {
      if (!checkFault.empty()) return checkFault;
      return check_.damage ? check_.damage(state) : std::string();
    };
    std::string damage;
    std::optional<T> loaded = File().template Load<T>(read, damageOf, &damage);
    if (loaded && !damage.empty() && check_.repair) check_.repair(*loaded);
    return loaded;
  }
  /// The start-up of LoadOrStart over this file set; `save` (by default Save(state)) is how the
  /// store saves a fresh start.
  ///
  /// A fresh start whose save fails (a folder that cannot be written) does not stop the game: the
  /// store runs on with its starting state, the failure is logged once per folder, and the fresh
  /// start is not noted (the next start makes it again).
  void Start(engine::SettingsStore& settings, const std::function<T()>& starting, T& state,
             std::function<void()> save = {}) {
    folder_ = DataFolderOf(settings);
    files_ = &settings.FileLayer();
    settings_ = &settings;
    if (!save) save = [&] { Save(state); };
    bool saveFailed = false;
    auto firstSave = [&save, &saveFailed] {
      try {
        save();
      } catch (const SaveError&) {
        saveFailed = true;
        throw;
      }
    };
    // A copy holds only the starting state when it is byte for byte what a fresh start writes.
    std::optional<std::vector<uint8_t>> startingBytes;
    auto isStarting = [this, &starting, &startingBytes](std::span<const uint8_t> bytes) {
      if (!startingBytes) startingBytes = codec_.write(starting());
      return std::ranges::equal(bytes, *startingBytes);
    };
    try {
      LoadOrStart<T>(settings, File(), [this] { return Load(); }, starting, state, firstSave, isStarting);
    } catch (const SaveError& e) {
      if (!saveFailed) throw;  // a copy that could not be moved aside: nothing may be rotated away
      WarnFreshStartUnsaved(settings, e.what());
    }
    // A change whose entry stands is completed: the store takes the state the entry holds, so
    // every store of the change takes its part whatever the order they load in. A state that
    // reads but holds damage is the newest copy of the store and the change's: it is taken as a
    // damaged copy that has to serve is (the store's repair), with a warning. One that does not
    // read is kept aside (Journal::DropUnreadable) and the store takes an older entry's state,
    // else keeps the copy it loaded.
    while (std::optional<std::vector<uint8_t>> part = Journal::PartAtLoad(settings, baseName_)) {
      std::optional<T> v;
      std::string unread = "it does not read";
      try {
        v = codec_.read(*part);
      } catch (const std::exception& e) {  // (a reader may throw, as for a copy of the file)
        unread = e.what();
      }
      if (!v) {
        Journal::DropUnreadable(settings, baseName_, unread);
        continue;
      }
      if (std::string why = check_.damage ? check_.damage(*v) : std::string(); !why.empty()) {
        engine::Log::Damage("The journal's state of {} holds damage ({}); it is taken as a damaged copy, repaired",
                            baseName_, why);
        if (check_.repair) check_.repair(*v);
      }
      state = *v;
      Journal::SaveAfterLoad(save);
      break;
    }
  }

 private:
  // One file set object per folder, so that what a load found guides the saves after it.
  const RotatingSaveFile& File() const {
    SaveFilePaths paths = Paths();
    if (!file_ || file_->Paths().FilePath != paths.FilePath || &file_->Files() != files_) {
      auto read = codec_.read;
      file_.emplace(std::move(paths), [read](std::span<const uint8_t> b) { return read(b).has_value(); },
                    SaveSync::Durable, *files_);
      auto damage = check_.damage;
      auto checkFault = codec_.checkFault;
      if (damage || checkFault)
        file_->SetJudge([read, damage, checkFault](std::span<const uint8_t> b) {
          std::optional<T> v = read(b);
          if (!v) return CopyVerdict::Unreadable;
          if (checkFault && !checkFault(b).empty()) return CopyVerdict::Damaged;
          return !damage || damage(*v).empty() ? CopyVerdict::Clean : CopyVerdict::Damaged;
        });
    }
    return *file_;
  }

  std::string baseName_;
  std::string folder_;
  SaveCodec<T> codec_;
  DamageCheck<T> check_;
  engine::FileSystem* files_ = &engine::FileSystem::Real();
  engine::SettingsStore* settings_ = nullptr;
  mutable std::optional<RotatingSaveFile> file_;
};

}  // namespace zonehold

