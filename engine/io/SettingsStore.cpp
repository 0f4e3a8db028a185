#include "engine/io/SettingsStore.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

// File layout: {"KEY": {"int": 1}, "KEY2": {"float": 0.5}, "KEY3": {"text": "a"}}. The kind is kept
// so that an integer never reads back as a float.

SettingsStore::SettingsStore(std::string file, FileSystem& files) : file_(std::move(file)), files_(files) { Load(); }

void SettingsStore::Load() {
  if (!files_.Exists(file_)) return;
  std::string why = "it is not a JSON object";
  auto bytes = files_.ReadAll(file_, 4u << 20, &why);
  bool ok = false;
  if (bytes) {
    nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_object()) {
      ok = true;
      for (auto& [key, v] : j.items()) {
        if (v.is_object() && v.size() == 1) {
          if (v.contains("int") && v["int"].is_number_integer()) {
            values_[key] = v["int"].get<int>();
            continue;
          }
          if (v.contains("float") && v["float"].is_number()) {
            values_[key] = v["float"].get<float>();
            continue;
          }
          if (v.contains("text") && v["text"].is_string()) {
            values_[key] = v["text"].get<std::string>();
            continue;
          }
        }
        Log::Warning("Settings {}: key \"{}\" has an unreadable value; it reads as its default", file_, key);
      }
    }
  }
  if (!ok) {
    values_.clear();
    std::string aside = file_ + ".bad";
    setAside_ = true;
    if (files_.Move(file_, aside))
      Log::Warning("Settings {} cannot be read ({}); kept aside as {}, every key reads as its default", file_, why,
                   aside);
    else
      Log::Warning("Settings {} cannot be read ({}) nor kept aside; every key reads as its default", file_, why);
  }
}

void SettingsStore::WriteThrough() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[key] = {{"float", *f}};
    else j[key] = {{"text", std::get<std::string>(v)}};
  }
  files_.MakeFolders(Files::FolderOf(file_));
  std::string text = j.dump(1);
  lastWriteOk_ = files_.WriteAtomic(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  if (!lastWriteOk_) Log::Error("Settings {}: write failed", file_);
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

std::string SettingsStore::Folder() const { return Files::FolderOf(file_); }

}  // namespace engine
