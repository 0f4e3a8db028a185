#include "engine/core/EditorData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

void DataReport::Problem(std::string text) {
  Log::Warning("{}", text);
  problems_.push_back(std::move(text));
}

DataReport& DataReport::Global() {
  static DataReport report;
  return report;
}

DataReader DataReader::Child(const char* key, bool required) const {
  static const nlohmann::json empty = nlohmann::json::object();
  std::string p = path_.empty() ? key : path_ + "." + key;
  if (j_->is_object() && j_->contains(key)) return DataReader((*j_)[key], file_, p);
  if (required) Report(key, "missing");
  return DataReader(empty, file_, p);
}

DataReader DataReader::At(size_t index) const {
  static const nlohmann::json empty = nlohmann::json::object();
  std::string p = path_ + "[" + std::to_string(index) + "]";
  if (j_->is_array() && index < j_->size()) return DataReader((*j_)[index], file_, p);
  std::string key = "[";  // built stepwise: g++ 12 warns falsely on "literal" + std::string&&
  key += std::to_string(index);
  key += ']';
  Report(key, "missing");
  return DataReader(empty, file_, p);
}

void DataReader::Report(const std::string& key, const std::string& what) const {
  std::string full = path_.empty() ? key : path_ + "." + key;
  DataReport::Global().Problem(file_ + ": key \"" + full + "\" " + what + "; the default is kept");
}

namespace EditorData {

namespace {
std::string& RootRef() {
  static std::string root = "data";
  return root;
}
std::vector<std::pair<std::string, std::function<void(DataReport&)>>>& Checks() {
  static std::vector<std::pair<std::string, std::function<void(DataReport&)>>> checks;
  return checks;
}
}  // namespace

const std::string& Root() { return RootRef(); }
void SetRoot(std::string dir) { RootRef() = std::move(dir); }

std::string FindRoot(const std::string& executablePath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("ZH_DATA_DIR"); env && *env) return env;
  fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "data" / "tables", ec) || fs::is_directory(dir / "data" / "scenes", ec))
      return (dir / "data").string();
    if (dir == dir.root_path()) break;
  }
#ifdef ZH_SOURCE_DIR
  return std::string(ZH_SOURCE_DIR) + "/data";
#else
  return "data";
#endif
}

std::optional<nlohmann::json> Load(const std::string& relative, bool required) {
  std::string path = Root() + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) DataReport::Global().Problem(relative + ": file missing");
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    DataReport::Global().Problem(relative + ": not valid JSON");
    return std::nullopt;
  }
  return j;
}

std::vector<std::string> ListFiles() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(Root(), ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(Root(), ec))
    if (e.is_regular_file() && e.path().extension() == ".json")
      out.push_back(fs::relative(e.path(), Root(), ec).string());
  std::sort(out.begin(), out.end());
  return out;
}

void RegisterCheck(std::string name, std::function<void(DataReport&)> check) {
  Checks().emplace_back(std::move(name), std::move(check));
}

DataReport CheckAll() {
  DataReport& global = DataReport::Global();
  global.Clear();
  for (const std::string& f : ListFiles()) Load(f);
  for (auto& [name, check] : Checks()) {
    try {
      check(global);
    } catch (const std::exception& e) {
      global.Problem("check " + name + " failed: " + e.what());
    }
  }
  return global;
}

}  // namespace EditorData

}  // namespace engine
