/*
 * Loads, caches and checks the editor's data files. EditorData finds the data folder and parses
 * each JSON file once; DataReader walks a parsed document and turns bad values into problems;
 * DataReport collects those lines and remembers which key paths readers asked for and which names
 * they referred to. Unread keys, wrong shapes and dangling references are judged from that memory,
 * so those steps mean something only after the readers have run. CheckAll keeps this order: clear,
 * load, run the registered checks, then judge shapes and references.
 */
#include "engine/core/EditorData.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// 16 << 20 is 16777216 bytes; the message in ReadBytes shifts it back to print 16 MB.
constexpr uintmax_t kMaxFileBytes = uintmax_t{16} << 20;

// `v` as the data would write it: to 9 digits for a range's ends, to 7 for a value read (a float).
std::string Shown(double v, int digits = 9) {
  // The digits matter for floats widened to double: 0.1f prints as 0.1 with 7 digits but as
  // 0.100000001 with 9.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The keys of a scene file that name its scene (ReadSceneIdentity).
constexpr const char* kSceneNameKey = "name";
constexpr const char* kSceneNumberKey = "buildIndex";
}  // namespace

std::string DataRange::Text() const { return Shown(min) + " to " + Shown(max); }

void DataReport::Problem(std::string text) {
  // `seen_` is shared with Warning, so a text already given as either one is not logged or stored
  // again until Clear.
  if (!seen_.insert(text).second) return;
  Log::Warning("{}", text);
  problems_.push_back(std::move(text));
}

void DataReport::Warning(std::string text) {
  if (!seen_.insert(text).second) return;
  Log::Warning("{}", text);
  warnings_.push_back(std::move(text));
}

void DataReport::Clear() {
  references_.clear();
  problems_.clear();
  warnings_.clear();
  seen_.clear();
  asked_.clear();
}

void DataReport::Asked(const std::string& file, const std::string& path, bool opened) {
  // A new path starts as false, and the flag only ever turns on: a plain read after a reader has
  // opened the path does not undo it.
  bool& was = asked_[file][path];
  was = was || opened;
}

void DataReport::Refers(Reference reference) {
  // The same name at the same key is kept once, with the need given first, so reading a table
  // twice does not double its problems.
  for (const Reference& r : references_)
    if (r.file == reference.file && r.path == reference.path && r.name == reference.name) return;
  references_.push_back(std::move(reference));
}

bool DataReport::WasAsked(const std::string& file, const std::string& path) const {
  auto f = asked_.find(file);
  return f != asked_.end() && f->second.count(path);
}

namespace {

std::string UnknownKeyLine(const std::string& file, const std::string& path) {
  return file + ": key \"" + path + "\" is not known; it is skipped";
}

// Counts into `read` the members of `node` (at `path`) that readers asked for (`asked`: key path ->
// opened); the others go to `unread`. A member opened by a reader of its own is walked in turn.
void WalkUnread(const std::map<std::string, bool>& asked, const std::string& path, const nlohmann::json& node,
                std::vector<std::string>& unread, size_t& read) {
  // Paths grow as readers write them: "rows", then "rows[2]", then "rows[2].speed". `element`
  // tells list items from object members, because only an unasked member counts as unread.
  auto step = [&](const std::string& at, const nlohmann::json& value, bool element) {
    auto it = asked.find(at);
    if (it == asked.end()) {
      // An element no reader opened is part of a value read whole (or of a list too long to read).
      if (!element) unread.push_back(at);
      return;
    }
    ++read;
    // A value that was asked for but not opened was read whole, so nothing inside it is called
    // unread.
    if (it->second && value.is_structured()) WalkUnread(asked, at, value, unread, read);
  };
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) step(path.empty() ? name : path + "." + name, value, false);
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) step(path + "[" + std::to_string(i) + "]", node[i], true);
  }
}

}  // namespace

void DataReport::WarnUnread(const std::string& file, const nlohmann::json& doc) {
  // Stands in for a file no reader touched; with it `read` stays 0.
  static const std::map<std::string, bool> none;
  auto f = asked_.find(file);
  std::vector<std::string> unread;
  size_t read = 0;
  WalkUnread(f == asked_.end() ? none : f->second, "", doc, unread, read);
  // One line for the whole file replaces a line for each of its keys. An empty object has nothing
  // unread and gets no warning.
  if (read == 0 && !unread.empty()) {
    Warning(file + ": no code reads this file; it is skipped");
    return;
  }
  for (const std::string& path : unread) Warning(UnknownKeyLine(file, path));
}

void DataReport::CheckShape(const std::string& file, const nlohmann::json& doc) {
  auto f = asked_.find(file);
  // A file that no reader asked about has no expected shape to compare with.
  if (f == asked_.end()) return;
  // The top level's keys that readers asked for; a scene file's own name and number say which
  // scene it belongs to, not what the scene is built from.
  std::vector<std::string> keys;
  // "rows" is kept, while "rows[0]" and "rows.speed" lie deeper and are left out. Keys that were
  // asked for but are absent from the file are here too, which is what makes the comparison below
  // possible.
  for (const auto& [path, opened] : f->second)
    if (!path.empty() && path.find_first_of(".[") == std::string::npos && path != kSceneNameKey &&
        path != kSceneNumberKey)
      keys.push_back(path);
  if (keys.empty()) return;
  if (!doc.is_object()) {
    Problem(file + ": the top level is " + std::string(doc.is_array() ? "a list" : doc.type_name()) +
            ", not the object of keys its reader takes");
    return;
  }
  // One known key is enough to accept the file; the others may be left to their defaults.
  for (const std::string& key : keys)
    if (doc.contains(key)) return;
  std::string some;
  // Names at most four keys: with six, the text reads "a, b, c, d, ...".
  for (size_t i = 0; i < keys.size() && i < 4; ++i) some += (i ? ", " : "") + keys[i];
  if (keys.size() > 4) some += ", ...";
  Problem(file + ": holds none of the keys its reader reads (" + some + "); every value would be its default");
}

// Returns the complaint, or nothing when the value is good. `out` is written before the tests, so
// the caller must look at the result before using it. `v` must hold a number, as get throws on
// other kinds. An unsigned value above INT64_MAX goes straight to double: through int64_t,
// 9223372036854775808 would turn negative and could be judged against the wrong end of the range.
std::optional<std::string> DataReader::Number(const nlohmann::json& v, double lo, double hi, bool whole,
                                              const DataRange* range, double& out) {
  auto shown = [&] {
    std::string text = v.dump();
    return text.size() > 24 ? text.substr(0, 24) + "..." : text;
  };
  // Whole numbers are compared exactly where a double cannot hold them (beyond 2^53).
  if (whole && v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    out = static_cast<double>(v.get<uint64_t>());
  else
    out = whole ? static_cast<double>(v.get<int64_t>()) : v.get<double>();
  if (!std::isfinite(out)) return "is " + shown() + ", not a finite number";
  // Narrows the caller's limits by the key's own range: 0 to 255 with a range of 10 to 300 leaves
  // 10 to 255, and the message names that result.
  const DataRange span = range ? DataRange{std::max(lo, range->min), std::min(hi, range->max)} : DataRange{lo, hi};
  if (!span.Contains(out)) return "is " + shown() + ", not in " + span.Text();
  return std::nullopt;
}

const nlohmann::json* DataReader::Member(const char* key) const {
  // Noted even when the key is absent, since CheckShape needs to know what readers looked for and
  // did not find.
  report_->Asked(file_, KeyPath(key), false);
  return Has(key) ? &j_->at(key) : nullptr;
}

DataReader DataReader::Child(const char* key, bool required) const {
  // Static because the returned reader goes on referring to it after this call. A missing child
  // thus still gives a usable reader, whose own keys are then missing in turn.
  static const nlohmann::json empty = nlohmann::json::object();
  std::string p = KeyPath(key);
  if (j_->is_object() && j_->contains(key)) return DataReader((*j_)[key], file_, *report_, p);
  if (required) Report(key, "missing");
  return DataReader(empty, file_, *report_, p);
}

// Equal neighbours pass, since only a strictly smaller later value is a problem. For low 5, middle
// 9, high 3 the ends are compared first, so the line says that high is 3, below low 5, and does
// not mention middle.
bool DataReader::Ordered(std::initializer_list<std::pair<const char*, double>> values) const {
  auto below = [&](const std::pair<const char*, double>& lo, const std::pair<const char*, double>& hi) {
    if (!(hi.second < lo.second)) return false;
    Report(hi.first, "is " + Shown(hi.second, 7) + ", below " + lo.first + " " + Shown(lo.second, 7));
    return true;
  };
  if (values.size() < 2) return true;
  // The ends first: a least above a most is named as such, whatever lies between.
  if (below(*values.begin(), *(values.end() - 1))) return false;
  // Stops at the first falling pair, so one call reports at most one problem.
  for (auto v = values.begin() + 1; v != values.end(); ++v)
    if (below(*(v - 1), *v)) return false;
  return true;
}

// Gives no reader when the key is absent, is not a list or has a row count outside minRows to
// maxRows. Apart from an absent key that is not required, each of these is reported.
std::optional<DataReader> DataReader::List(const char* key, size_t minRows, size_t maxRows, bool required) const {
  report_->Asked(file_, KeyPath(key), false);
  if (!Has(key)) {
    if (required) Report(key, "missing");
    return std::nullopt;
  }
  const nlohmann::json& list = (*j_)[key];
  if (!list.is_array()) {
    ReportValue(key, "has the wrong kind of value (" + std::string(list.type_name()) + ", not a list)");
    return std::nullopt;
  }
  // A list that is too long is refused whole, not cut to its first rows.
  if (list.size() > maxRows) {
    Report(key, "has " + std::to_string(list.size()) + " rows, more than " + std::to_string(maxRows));
    return std::nullopt;
  }
  if (list.size() < minRows) {
    Report(key, list.empty() ? "has no rows, and the game draws from it"
                             : "has " + std::to_string(list.size()) + " rows, fewer than " + std::to_string(minRows));
    return std::nullopt;
  }
  return DataReader(list, file_, *report_, KeyPath(key));
}

DataReader DataReader::At(size_t index) const {
  static const nlohmann::json empty = nlohmann::json::object();
  // The index follows the path without a dot, giving "rows[2]", the form WalkUnread builds when it
  // looks paths up.
  std::string p = path_ + "[" + std::to_string(index) + "]";
  if (j_->is_array() && index < j_->size()) return DataReader((*j_)[index], file_, *report_, p);
  std::string key = "[";  // built stepwise: g++ 12 warns falsely on "literal" + std::string&&
  key += std::to_string(index);
  key += ']';
  Report(key, "missing");
  return DataReader(empty, file_, *report_, p);
}

void DataReader::Report(const std::string& key, const std::string& what) const {
  // An empty key means the value at the reader's own path. With both empty the line names the file
  // alone.
  std::string full = path_.empty() ? key : key.empty() ? path_ : path_ + "." + key;
  if (full.empty()) report_->Problem(file_ + ": " + what + "; the default is kept");
  else report_->Problem(file_ + ": key \"" + full + "\" " + what + "; the default is kept");
}

void DataReader::ReportValue(std::string key, std::string error) const {
  // Moves leading indices from the error to the key, so that the line names the exact element: key
  // "points" with error "[3] is 7" becomes key "points[3]" with error "is 7". Each pass shortens
  // the error, so the loop ends.
  while (!error.empty() && error[0] == '[') {
    size_t close = error.find("] ");
    if (close == std::string::npos) break;
    key += error.substr(0, close + 1);
    error.erase(0, close + 2);
  }
  Report(key, error);
}

void DataReader::Refers(const std::string& key, std::string name, DataNeed need) const {
  // Only noted here; CheckReferences looks the name up later, when the checks have run.
  report_->Refers({file_, KeyPath(key), std::move(name), std::move(need)});
}

void DataReader::Unknown(const std::string& key) const { report_->Warning(UnknownKeyLine(file_, KeyPath(key))); }

// Call this after the reader's keys have been read, because a key not yet asked for counts as
// unknown. The wording is shared with WarnUnread, so a key found by both is reported once.
void DataReader::WarnUnknownKeys() const {
  if (!j_->is_object()) return;
  for (const auto& [name, value] : j_->items())
    if (!report_->WasAsked(file_, KeyPath(name))) Unknown(name);
}

void ReadSceneIdentity(const DataReader& r, const std::string& name, int buildIndex) {
  // Starts from the expected name, and both keys are optional: a file that leaves them out passes.
  // A mismatch is reported but does not stop the caller.
  std::string givenName = name;
  if (r.GetOptional(kSceneNameKey, givenName) && givenName != name)
    r.report().Problem(r.FileName() + ": key \"name\" is \"" + givenName + "\", but the file belongs to scene \"" +
                       name + "\"");
  int given = buildIndex;
  if (r.GetOptional(kSceneNumberKey, given) && given != buildIndex)
    r.report().Problem(r.FileName() + ": key \"buildIndex\" is " + std::to_string(given) + ", but scene \"" + name +
                       "\" is number " + std::to_string(buildIndex));
}

std::string EditorData::FindRoot(const std::string& executablePath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A non-empty variable wins at once, without a test that the folder exists.
  if (const char* env = std::getenv("ZH_DATA_DIR"); env && *env) return env;
  fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
  // For /opt/game/bin/app this tries /opt/game/bin/data, then /opt/game/data, and so on upward.
  // Requiring a tables or scenes folder inside passes over an unrelated folder named data.
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "data" / "tables", ec) || fs::is_directory(dir / "data" / "scenes", ec))
      return (dir / "data").string();
    // The parent of a root directory is the root itself, so without this the loop would not end.
    if (dir == dir.root_path()) break;
  }
#ifdef ZH_SOURCE_DIR
  return std::string(ZH_SOURCE_DIR) + "/data";
#else
  return "data";
#endif
}

void EditorData::SetRoot(std::string dir) {
  root_ = std::move(dir);
  // Cached documents and missing-file marks belong to the old folder.
  Forget();
}

void EditorData::Forget() {
  files_.clear();
  tables_.clear();
  missingReported_.clear();
}

// Failures are cached as null, so a bad or absent file is read only once until Forget. Callers
// share the parsed document and keep it alive by their pointer even after the cache is emptied.
std::shared_ptr<const nlohmann::json> EditorData::Find(const std::string& relative, bool required) {
  auto it = files_.find(relative);
  if (it != files_.end()) {
    // Parsed before; a required file that an optional read found missing is reported now.
    if (!it->second && required && !missingReported_.count(relative)) {
      missingReported_.insert(relative);
      report_.Problem(relative + ": file missing");
    }
    return it->second;
  }
  std::shared_ptr<const nlohmann::json> parsed;
  bool reported = false;
  if (std::optional<std::string> bytes = ReadBytes(relative, required, reported); bytes && !Utf8(relative, *bytes)) {
    reported = true;
  } else if (bytes) {
    // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(*bytes, nullptr, false);
    if (j.is_discarded()) {
      reported = true;
      report_.Problem(relative + ": not valid JSON");
    } else {
      parsed = std::make_shared<const nlohmann::json>(std::move(j));
    }
  }
  // Marks files whose fault is already reported, so that a later required read does not also call
  // a damaged file missing. An optional file that is absent stays unmarked, which lets that later
  // read report it.
  if (reported) missingReported_.insert(relative);
  files_.emplace(relative, parsed);
  return parsed;
}

// `reported` tells the caller whether a problem was written: an absent optional file returns
// nothing and sets it to false. On success it is left as the caller set it.
std::optional<std::string> EditorData::ReadBytes(const std::string& relative, bool required, bool& reported) {
  const std::string path = root_ + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) report_.Problem(relative + ": file missing");
    reported = required;
    return std::nullopt;
  }
  // When the size cannot be read, file_size returns the largest value and sets `ec`; without the
  // `!ec` test such a file would be refused as too big.
  if (std::error_code ec; std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec) {
    // Editor files are small: a huge one is damaged, and parsing it would only take long.
    report_.Problem(relative + ": more than " + std::to_string(kMaxFileBytes >> 20) + " MB; not read");
    reported = true;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Unlike Find, this keeps text that is not valid UTF-8: the problem is reported and a repaired
// copy is returned. Nothing is cached, so each call reads the file again.
std::optional<std::string> EditorData::ReadText(const std::string& relative, bool required) {
  bool reported = false;
  std::optional<std::string> bytes = ReadBytes(relative, required, reported);
  if (!bytes) return std::nullopt;
  if (Utf8(relative, *bytes)) return bytes;
  return RepairUtf8(*bytes);
}

bool EditorData::Utf8(const std::string& relative, const std::string& text) {
  const size_t at = IllFormedUtf8At(text);
  if (at == std::string::npos) return true;
  const long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  report_.Problem(relative + ": byte " + std::to_string(at + 1) + " (line " + std::to_string(line) +
                  ") is not valid UTF-8");
  return false;
}

std::optional<nlohmann::json> EditorData::Load(const std::string& relative, bool required) {
  auto j = Find(relative, required);
  if (!j) return std::nullopt;
  // Hands out a copy that the caller may change without touching the cache.
  return *j;
}

std::vector<std::string> EditorData::ListFiles() const {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(root_, ec))
    if (e.is_regular_file() && e.path().extension() == ".json")
      out.push_back(fs::relative(e.path(), root_, ec).string());
  // Directory order is unspecified; sorting keeps the load order and the order of warnings the
  // same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

void EditorData::WarnUnread() {
  // Files that were not loaded, or failed to parse, are passed over.
  for (const std::string& f : ListFiles())
    if (auto it = files_.find(f); it != files_.end() && it->second) report_.WarnUnread(f, *it->second);
}

void EditorData::RegisterReferents(std::string what, Referents find, std::string missing) {
  // Registering the same kind again replaces its finder and its message.
  referents_[std::move(what)] = {std::move(find), std::move(missing)};
}

void EditorData::CheckReferences() {
  // Joins kinds for the message: three of them read "a, b or c".
  auto either = [](const std::vector<std::string>& kinds) {
    std::string text;
    for (size_t i = 0; i < kinds.size(); ++i)
      text += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i];
    return text;
  };
  // Copied: a finder may read a table, and reading notes references.
  const std::vector<DataReport::Reference> references = report_.References();
  for (const DataReport::Reference& r : references) {
    auto finder = referents_.find(r.need.what);
    // A kind without a registered finder cannot be judged, so its references are skipped.
    if (finder == referents_.end()) continue;
    const std::string head = r.file + ": key \"" + r.path + "\" names the " + r.need.what + " \"" + r.name + "\"";
    // The finder answers with the kind of the thing found, or with nothing when the name is
    // unknown.
    std::optional<std::string> kind = finder->second.find(r.name);
    if (!kind) {
      report_.Problem(head + ", " + finder->second.missing);
    } else if (!r.need.kinds.empty() &&
               std::find(r.need.kinds.begin(), r.need.kinds.end(), *kind) == r.need.kinds.end()) {
      report_.Problem(head + ", which is of kind " + *kind + ", not " + either(r.need.kinds) +
                      (r.need.why.empty() ? "" : ": " + r.need.why));
    }
  }
}

void EditorData::CheckShapes() {
  for (const auto& [file, doc] : files_)
    if (doc) report_.CheckShape(file, *doc);
}

void EditorData::RegisterCheck(std::string name, std::function<void(EditorData&)> check) {
  // A known name gets the new function but keeps its place in the running order; a new one goes to
  // the end.
  for (auto& [known, existing] : checks_)
    if (known == name) {
      existing = std::move(check);
      return;
    }
  checks_.emplace_back(std::move(name), std::move(check));
}

DataReport EditorData::CheckAll() {
  report_.Clear();
  // Also drops the missing-file marks; otherwise the cleared report would not get those lines
  // again.
  Forget();
  // Without its root every file would be missing: one line says so instead.
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) {
    report_.Problem(root_ + ": the editor data folder is missing");
    return report_;
  }
  // Parsed into the world's cache (a run's scenes read the same documents), not copied out.
  for (const std::string& f : ListFiles()) Find(f);
  // Every other file is text (a list of names, a script): it must be UTF-8, as JSON is.
  for (auto& e : std::filesystem::recursive_directory_iterator(root_, ec))
    if (e.is_regular_file() && e.path().extension() != ".json")
      ReadText(std::filesystem::relative(e.path(), root_, ec).string());
  for (auto& [name, check] : checks_) {
    // A check that throws becomes a problem of its own, and the checks after it still run.
    try {
      check(*this);
    } catch (const std::exception& e) {
      report_.Problem("check " + name + " failed: " + e.what());
    }
  }
  // These two come last because they judge the key paths and names that the checks above left in
  // the report.
  CheckShapes();
  CheckReferences();
  return report_;
}

}  // namespace engine
