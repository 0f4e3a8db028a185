#pragma once
// The persistent key-value settings store (integers, floats, texts). Each change is written
// through at once, atomically, first to a second copy ("settings_old.json"), then to the file
// beside it ("settings.json"), so the copy is never older than the file; a start that reads the
// file makes a copy that differs its like again. A missing key reads as the default given. Each copy carries a check of
// its content (kCheckKey), so that one flipped bit is seen. A start reads the file, else the other
// copy, with a warning naming the file that gave way: one that cannot be read (damaged, empty, not
// a regular file, not permitted) is kept aside as "<file>.bad", and so is one whose check does not
// match. A file without a check (an earlier build's) is read as it stands when no copy is checked.
// With no copy to read the store starts empty; with only damaged copies the first one's readable
// keys serve, with a warning. Every file operation goes through one file layer, which the stores
// of the same data folder share.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/io/FileSystem.h"

namespace engine {

class SettingsStore {
 public:
  /// The member of the file that holds its check: 16 hex digits of the 64-bit FNV-1a hash of the
  /// other members written compactly (nlohmann's dump of the object, keys in order). Not a key.
  static constexpr const char* kCheckKey = "SETTINGS_check";

  /// Opens (or starts) the store kept in `file`.
  explicit SettingsStore(std::string file, FileSystem& files = FileSystem::Real());

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// Every key held, in order.
  std::vector<std::string> Keys() const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::string& File() const { return file_; }
  /// The second copy beside File(): "<folder>/settings_old.json" for "<folder>/settings.json".
  const std::string& CopyFile() const { return copy_; }
  /// The folder that holds the store's file: the data folder of its world, where the game's
  /// save files lie beside it.
  std::string Folder() const;
  /// The file layer this store (and the saves beside it) read and write through.
  FileSystem& FileLayer() const { return files_; }
  /// True when a file stood at File() but could not be read and was kept aside: the keys were
  /// lost with it, not changed.
  bool WasSetAside() const { return setAside_; }
  /// True the first time it is asked after the file was lost or found damaged (kept aside, or
  /// served from a damaged copy), so that what follows from the loss is reported once.
  bool ClaimSetAsideNotice() const { return LostOrDamaged() && !std::exchange(setAsideNoticed_, true); }
  /// True when no copy read cleanly but a damaged one serves: its values may differ from those
  /// written, whichever they are.
  bool WasDamaged() const { return damaged_; }
  /// The keys were lost (WasSetAside) or may be damaged (WasDamaged).
  bool LostOrDamaged() const { return setAside_ || damaged_; }
  /// The check written with `values` (see kCheckKey).
  static std::string CheckOf(const std::string& compactValues);
  /// False when the last write-through failed (told by the rule of a failing disk,
  /// WarnFailedWrite).
  bool LastWriteOk() const { return lastWriteOk_; }
  /// The one rule for a write in this store's data folder that the disk did not take (a store's
  /// save, the settings or their copy, a note, a folder's sync, a folder found unusable at the
  /// start): the first in the store's life warns that progress will not be kept, each later one is
  /// a line of information. `what` tells what failed; the game goes on with what it holds, and the
  /// next write tries again. A world makes one store for its data folder, so the memory is the
  /// world's: each run, and each of several worlds side by side, starts with none.
  void WarnFailedWrite(const std::string& what) const;
  /// Writes the values again when a write of them failed since the last one that held (the file
  /// or its copy then lag what the game holds); true when both files hold them. A store's save
  /// calls it before its own, so no store's file gets ahead of the settings on disk: a note that
  /// the game has dropped is never found again by a start after a later save.
  bool WriteUnwritten();

 private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value>;
  struct Copy;
  Copy ReadCopy(const std::string& path) const;
  void Load();
  void SetAside(const std::string& path, const std::string& why);
  void WriteThrough();
  std::string Text() const;
  void MatchCopy(const std::vector<uint8_t>& fileBytes);

  std::string file_;
  std::string copy_;
  FileSystem& files_;
  bool setAside_ = false;
  bool damaged_ = false;
  mutable bool setAsideNoticed_ = false;
  mutable bool failedWriteTold_ = false;
  Values values_;
  bool lastWriteOk_ = true;
  bool unwritten_ = false;
};

}  // namespace engine
