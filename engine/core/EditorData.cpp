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

DataReader DataReader::Child(const char* key, bool required) const {
  static const nlohmann::json empty = nlohmann::json::object();
  std::string p = path_.empty() ? key : path_ + "." + key;
  if (j_->is_object() && j_->contains(key)) return DataReader((*j_)[key], file_, *report_, p);
  if (required) Report(key, "missing");
  return DataReader(empty, file_, *report_, p);
}

DataReader DataReader::At(size_t index) const {
  static const nlohmann::json empty = nlohmann::json::object();
  std::string p = path_ + "[" + std::to_string(index) + "]";
  if (j_->is_array() && index < j_->size()) return DataReader((*j_)[index], file_, *report_, p);
  std::string key = "[";  // built stepwise: g++ 12 warns falsely on "literal" + std::string&&
  key += std::to_string(index);
  key += ']';
  Report(key, "missing");
  return DataReader(empty, file_, *report_, p);
}

void DataReader::Report(const std::string& key, const std::string& what) const {
  std::string full = path_.empty() ? key : path_ + "." + key;
  report_->Problem(file_ + ": key \"" + full + "\" " + what + "; the default is kept");
}

std::string EditorData::FindRoot(const std::string& executablePath) {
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

std::optional<nlohmann::json> EditorData::Load(const std::string& relative, bool required) {
  std::string path = root_ + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) report_.Problem(relative + ": file missing");
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    report_.Problem(relative + ": not valid JSON");
    return std::nullopt;
  }
  return j;
}

std::vector<std::string> EditorData::ListFiles() const {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(root_, ec))
    if (e.is_regular_file() && e.path().extension() == ".json")
      out.push_back(fs::relative(e.path(), root_, ec).string());
  std::sort(out.begin(), out.end());
  return out;
}

void EditorData::RegisterCheck(std::string name, std::function<void(EditorData&)> check) {
  checks_.emplace_back(std::move(name), std::move(check));
}

DataReport EditorData::CheckAll() {
  report_.Clear();
  for (const std::string& f : ListFiles()) Load(f);
  for (auto& [name, check] : checks_) {
    try {
      check(*this);
    } catch (const std::exception& e) {
      report_.Problem("check " + name + " failed: " + e.what());
    }
  }
  return report_;
}

}  // namespace engine
