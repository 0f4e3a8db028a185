#pragma once
// The persistent key-value settings store (integers, floats, texts). Each change is written
// through to its file at once, atomically; a missing key reads as the default given. A file that
// cannot be read is kept aside as "<file>.bad" and the store starts empty, with a warning.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  /// Opens (or starts) the store kept in `file`.
  explicit SettingsStore(std::string file);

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
  /// False when the last write-through failed (logged).
  bool LastWriteOk() const { return lastWriteOk_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void WriteThrough();

  std::string file_;
  std::map<std::string, Value> values_;
  bool lastWriteOk_ = true;
};

}  // namespace engine
