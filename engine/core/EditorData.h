#pragma once
// Editor data: JSON files under data/ (tables, scenes, templates). A component's editor fields are a
// plain struct with default member initialisers; reading them through a DataReader reports every
// missing or mistyped key with its file and key path and keeps the default.
//
//   struct Fields { float speed = 2; int count = 3; };
//   void from_data(const DataReader& r, Fields& f) { r.Get("speed", f.speed); r.Get("count", f.count); }
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

/// Problems found while reading editor data; `--check-data` prints them and fails when any.
class DataReport {
 public:
  void Problem(std::string text);
  const std::vector<std::string>& Problems() const { return problems_; }
  bool Ok() const { return problems_.empty(); }
  void Clear() { problems_.clear(); }

 private:
  std::vector<std::string> problems_;
};

class DataReader {
 public:
  /// Reads `j`, which came from `file`; problems go to `report`.
  DataReader(const nlohmann::json& j, std::string file, DataReport& report, std::string path = {})
      : j_(&j), file_(std::move(file)), path_(std::move(path)), report_(&report) {}

  const nlohmann::json& Json() const { return *j_; }
  const std::string& FileName() const { return file_; }
  DataReport& report() const { return *report_; }
  bool Has(const char* key) const { return j_->is_object() && j_->contains(key); }

  /// Reads `key` into `out` when present and of the right kind; otherwise reports and keeps `out`.
  template <class T>
  bool Get(const char* key, T& out, bool required = true) const {
    if (!j_->is_object() || !j_->contains(key)) {
      if (required) Report(key, "missing");
      return false;
    }
    const nlohmann::json& v = (*j_)[key];
    if (!KindMatches<T>(v)) {
      Report(key, "has the wrong kind of value (" + std::string(v.type_name()) + ")");
      return false;
    }
    try {
      out = v.get<T>();
      return true;
    } catch (const std::exception& e) {
      Report(key, std::string("cannot be read: ") + e.what());
      return false;
    }
  }
  /// Like Get, without reporting a missing key.
  template <class T>
  bool GetOptional(const char* key, T& out) const {
    return Get(key, out, false);
  }
  /// A reader of an object member (an empty object when missing, reported).
  DataReader Child(const char* key, bool required = true) const;
  /// A reader of an array element.
  DataReader At(size_t index) const;
  size_t Size() const { return j_->is_array() ? j_->size() : 0; }
  void Report(const std::string& key, const std::string& what) const;

 private:
  template <class T>
  static bool KindMatches(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
    else if constexpr (std::is_integral_v<T>) return v.is_number_integer();
    else if constexpr (std::is_floating_point_v<T>) return v.is_number();
    else if constexpr (std::is_same_v<T, std::string>) return v.is_string();
    else if constexpr (IsVector<T>::value)  // each element, so a number no int holds is never converted
      return v.is_array() && std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) {
               return KindMatches<typename T::value_type>(e);
             });
    else return true;
  }
  template <class T>
  struct IsVector : std::false_type {};
  template <class E, class A>
  struct IsVector<std::vector<E, A>> : std::true_type {};

  const nlohmann::json* j_;
  std::string file_;
  std::string path_;
  DataReport* report_;
};

/// One world's editor data: the data/ root it reads, and the report its readers write to.
class EditorData {
 public:
  explicit EditorData(std::string root = "data") : root_(std::move(root)) {}

  /// The root of editor data (set from the source tree or next to the executable).
  const std::string& Root() const { return root_; }
  void SetRoot(std::string dir) { root_ = std::move(dir); }
  /// Finds data/: $ZH_DATA_DIR, then next to the executable, then the source tree.
  static std::string FindRoot(const std::string& executablePath);
  /// Parses data/<relative>; null (reported) when missing or not valid JSON.
  std::optional<nlohmann::json> Load(const std::string& relative, bool required = true);
  /// Every .json file under the data root, relative paths, sorted.
  std::vector<std::string> ListFiles() const;
  /// What the readers of this world's data found wrong.
  DataReport& Report() { return report_; }
  /// A reader of `j` (from `file`) reporting here.
  DataReader Reader(const nlohmann::json& j, std::string file) { return DataReader(j, std::move(file), report_); }

  /// Registers a check run by --check-data (a module checks its tables and their references).
  void RegisterCheck(std::string name, std::function<void(EditorData&)> check);
  /// Loads every file and runs every check; returns the problems found.
  DataReport CheckAll();

 private:
  std::string root_;
  DataReport report_;
  std::vector<std::pair<std::string, std::function<void(EditorData&)>>> checks_;
};


}  // namespace engine
