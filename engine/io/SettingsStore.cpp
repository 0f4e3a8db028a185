#include "engine/io/SettingsStore.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

// File layout: {"KEY": {"int": 1}, "KEY2": {"float": 0.5}, "KEY3": {"text": "a"}, "SETTINGS_check":
// {"text": "<16 hex digits>"}}. The kind is kept so that an integer never reads back as a float.

namespace {

std::string CopyName(const std::string& file) {
  const std::string ext = ".json";
  if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
    return file.substr(0, file.size() - ext.size()) + "_old" + ext;
  return file + "_old";
}

nlohmann::json ToJson(const std::variant<int, float, std::string>& v) {
  if (auto* i = std::get_if<int>(&v)) return {{"int", *i}};
  if (auto* f = std::get_if<float>(&v)) return {{"float", *f}};
  return {{"text", std::get<std::string>(v)}};
}

nlohmann::json ValuesJson(const std::map<std::string, std::variant<int, float, std::string>>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : values) j[key] = ToJson(v);
  return j;
}

}  // namespace

// What one copy holds, and what a start makes of it.
struct SettingsStore::Copy {
  enum class Verdict { Missing, Unreadable, Damaged, Unchecked, Clean } verdict = Verdict::Missing;
  Values values;
  std::string why;
  std::vector<std::string> unreadableKeys;
};

SettingsStore::SettingsStore(std::string file, FileSystem& files)
    : file_(std::move(file)), copy_(CopyName(file_)), files_(files) {
  Load();
}

std::string SettingsStore::CheckOf(const std::string& compactValues) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : compactValues) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = digits[h & 15];
  return out;
}

SettingsStore::Copy SettingsStore::ReadCopy(const std::string& path) const {
  using V = Copy::Verdict;
  Copy c;
  if (!files_.Exists(path)) return c;
  c.verdict = V::Unreadable;
  c.why = "it is not a JSON object";
  auto bytes = files_.ReadAll(path, 4u << 20, &c.why);
  if (!bytes) return c;
  nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!j.is_object()) return c;
  std::optional<std::string> check;
  bool checkReadable = true;
  for (auto& [key, v] : j.items()) {
    bool one = v.is_object() && v.size() == 1;
    if (key == kCheckKey) {
      checkReadable = one && v.contains("text") && v["text"].is_string();
      if (checkReadable) check = v["text"].get<std::string>();
      continue;
    }
    if (one && v.contains("int") && v["int"].is_number_integer()) {
      c.values[key] = v["int"].get<int>();
    } else if (one && v.contains("float") && v["float"].is_number()) {
      c.values[key] = v["float"].get<float>();
    } else if (one && v.contains("text") && v["text"].is_string()) {
      c.values[key] = v["text"].get<std::string>();
    } else {
      c.unreadableKeys.push_back(key);
    }
  }
  c.why.clear();
  if (!checkReadable) {
    c.verdict = V::Damaged;
    c.why = "its check is unreadable";
  } else if (!check) {
    c.verdict = V::Unchecked;
    c.why = "it carries no check";
  } else if (*check != CheckOf(ValuesJson(c.values).dump()) || !c.unreadableKeys.empty()) {
    c.verdict = V::Damaged;
    c.why = "its check does not match what it holds";
  } else {
    c.verdict = V::Clean;
  }
  return c;
}

void SettingsStore::SetAside(const std::string& path, const std::string& why) {
  std::string aside = path + ".bad";
  if (files_.Move(path, aside))
    Log::Damage("Settings {} cannot be read ({}); kept aside as {}", path, why, aside);
  else
    Log::Damage("Settings {} cannot be read ({}) nor kept aside", path, why);
}

void SettingsStore::Load() {
  using V = Copy::Verdict;
  Copy copies[2] = {ReadCopy(file_), ReadCopy(copy_)};
  const std::string* paths[2] = {&file_, &copy_};
  // The first clean copy; else the first one without a check (an earlier build's file, read as it
  // stands); else the first damaged one, whose readable keys are better than none.
  int use = -1;
  for (V want : {V::Clean, V::Unchecked, V::Damaged}) {
    for (int i = 0; i < 2 && use < 0; ++i)
      if (copies[i].verdict == want) use = i;
    if (use >= 0) break;
  }
  if (use < 0) {
    if (copies[0].verdict == V::Missing && copies[1].verdict == V::Missing) return;  // a first start
    // Nothing readable: the store starts empty, the unreadable file kept aside.
    setAside_ = true;
    for (int i = 0; i < 2; ++i)
      if (copies[i].verdict == V::Unreadable) SetAside(*paths[i], copies[i].why);
    Log::Damage("Settings {}: no copy can be read; every key reads as its default", file_);
    return;
  }
  Copy& c = copies[use];
  // A clean file whose copy differs (one change ahead, as a stop during a write leaves it, or
  // older, or damaged) makes the copy its like at once, so the copy never serves a start later
  // with keys the file no longer holds.
  const bool matchCopy = use == 0 && c.verdict == V::Clean &&
                         (copies[1].verdict != V::Clean || copies[1].values != c.values);
  values_ = std::move(c.values);
  if (use == 1) {
    // The file gave way to its copy: a damaged or unreadable file is kept aside, and the file is
    // written again from the copy at once.
    const Copy& f = copies[0];
    std::string why = f.verdict == V::Missing ? "it is missing" : f.why, aside;
    if (f.verdict != V::Missing) {
      aside = file_ + ".bad";
      if (!files_.Move(file_, aside)) aside.clear();
    }
    Log::Damage("Settings {}: {}{}; its copy {} is read instead", file_, why,
                aside.empty() ? std::string() : ", kept aside as " + aside, copy_);
    if (c.verdict == V::Clean) WriteThrough();
  }
  if (c.verdict == V::Damaged) {
    damaged_ = true;
    Log::Damage("Settings {}: {}, and no copy is undamaged; its readable keys are kept as they stand", *paths[use], c.why);
  }
  for (const std::string& key : c.unreadableKeys)
    Log::Damage("Settings {}: key \"{}\" has an unreadable value; it reads as its default", *paths[use], key);
  if (matchCopy) {
    std::string text = Text();
    MatchCopy(std::vector<uint8_t>(text.begin(), text.end()));
  }
}

std::string SettingsStore::Text() const {
  nlohmann::json j = ValuesJson(values_);
  std::string check = CheckOf(j.dump());
  j[kCheckKey] = {{"text", check}};
  return j.dump(1);
}

void SettingsStore::WriteThrough() {
  files_.MakeFolders(Files::FolderOf(file_));
  std::string text = Text();
  std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  // The copy first, then the file, and the file only once the copy holds the change: the copy is
  // never older than the file, so a start that has to read the copy (the file damaged) never
  // gets back a key that the file had dropped (a note of a change since completed, a tutorial
  // flag, the data version). At most the copy is one change ahead, a change whose write had not
  // ended: a start that reads the file makes the copy its like again.
  std::string failed;
  if (!files_.WriteAtomic(copy_, bytes)) failed = copy_;
  else if (!files_.WriteAtomic(file_, bytes)) failed = file_;
  lastWriteOk_ = failed.empty();
  unwritten_ = !lastWriteOk_;
  // A failed write is a failed save, as any store's: the game goes on with the values it holds,
  // and the next change writes them again (so does a store's next save, before its own: see
  // WriteUnwritten). Who relies on the file holding a change (a note that must be down before a
  // settling) reads LastWriteOk().
  if (!lastWriteOk_) WarnFailedWrite(Format("Settings {}: {} cannot be written", file_, failed));
}

void SettingsStore::WarnFailedWrite(const std::string& what) const {
  if (!std::exchange(failedWriteTold_, true))
    Log::Warning("{}: progress will not be kept; the game goes on, and the next save tries again", what);
  else
    Log::Info("{}; the game goes on", what);
}

bool SettingsStore::WriteUnwritten() {
  if (unwritten_) WriteThrough();
  return !unwritten_;
}

void SettingsStore::MatchCopy(const std::vector<uint8_t>& fileBytes) {
  files_.MakeFolders(Files::FolderOf(file_));
  if (files_.WriteAtomic(copy_, fileBytes)) return;
  unwritten_ = true;
  WarnFailedWrite(Format("Settings {}: its copy {} cannot be written", file_, copy_));
}

int SettingsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  WriteThrough();
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Settings: {} = non-finite float ignored", key);
    return;
  }
  values_[key] = value;
  WriteThrough();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  WriteThrough();
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) WriteThrough();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  WriteThrough();
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, v] : values_) keys.push_back(key);
  return keys;
}

std::string SettingsStore::Folder() const { return Files::FolderOf(file_); }

}  // namespace engine
