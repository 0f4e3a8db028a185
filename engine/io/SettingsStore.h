#pragma once
// The persistent key-value settings store (integers, floats, texts). Each change is written
// through to its file at once, atomically; a missing key reads as the default given. A file that
// cannot be read (damaged, empty, not a regular file, not permitted) is kept aside as "<file>.bad"
// and the store starts empty, with a warning. Every file operation goes through one file layer,
// which the stores of the same data folder share.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "engine/io/FileSystem.h"

namespace engine {

class SettingsStore {
 public:
  /// Opens (or starts) the store kept in `file`.
  explicit SettingsStore(std::string file, FileSystem& files = FileSystem::Real());

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::string& File() const { return file_; }
  /// The folder that holds the store's file: the data folder of its world, where the game's
  /// save files lie beside it.
  std::string Folder() const;
  /// The file layer this store (and the saves beside it) read and write through.
  FileSystem& FileLayer() const { return files_; }
  /// True when a file stood at File() but could not be read and was kept aside: the keys were
  /// lost with it, not changed.
  bool WasSetAside() const { return setAside_; }
  /// True the first time it is asked after the file was kept aside, so that what follows from
  /// the loss is reported once.
  bool ClaimSetAsideNotice() const { return setAside_ && !std::exchange(setAsideNoticed_, true); }
  /// False when the last write-through failed (logged).
  bool LastWriteOk() const { return lastWriteOk_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void WriteThrough();

  std::string file_;
  FileSystem& files_;
  bool setAside_ = false;
  mutable bool setAsideNoticed_ = false;
  std::map<std::string, Value> values_;
  bool lastWriteOk_ = true;
};

}  // namespace engine
