#pragma once
// Editor data: JSON files under data/ (tables, scenes, templates). A component's editor fields are a
// plain struct with default member initialisers; reading them through a DataReader reports every
// missing or mistyped key with its file and key path and keeps the default.
//
//   struct Fields { float speed = 2; int count = 3; };
//   void from_data(const DataReader& r, Fields& f) { r.Get("speed", f.speed, {0, 50}); r.Get("count", f.count); }
//
// Besides numbers, flags, texts and lists of them, a reader reads the engine's own value types:
// `Vec2` as [x, y], `Vec3` as [x, y, z], `Color` as [r, g, b] or [r, g, b, a] (numbers from 0 to
// 1, or, when every one is written as a whole number, bytes from 0 to 255), and an enumeration as
// its number. A number is only taken when it is finite and fits the field's type; a range given
// with the key bounds it (each coordinate of a vector), so no out-of-range value reaches the code.
//
// Each file is parsed once per world and each table read once (`EditorData::Table`): whatever is
// wrong with it is reported once, however many scenes use it.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

/// The span, ends included, that a number of editor data must lie in.
struct DataRange {
  double min = -std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::max();
  bool Contains(double v) const { return v >= min && v <= max; }
  /// "0 to 100" (whole numbers without a fraction).
  std::string Text() const;
};

/// What a reference in editor data must name: a thing among `what` ("stat row", "template",
/// "scene", ...), of one of `kinds` (any kind when empty). `why` says what the reader does with it,
/// for the line that names a thing of another kind ("the hero fights with its row").
struct DataNeed {
  std::string what;
  std::vector<std::string> kinds{};
  std::string why{};
};

/// Problems found while reading editor data; `--check-data` prints them and fails when any. Each
/// line is kept once, however often the same damage is met. Warnings (an unknown key) are logged and
/// kept apart: the default serves and the run goes on.
///
/// The report also keeps which keys its readers asked for, file by file: a key is known when some
/// reader asked for it, so the keys no code reads are the unknown ones.
class DataReport {
 public:
  void Problem(std::string text);
  void Warning(std::string text);
  const std::vector<std::string>& Problems() const { return problems_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  bool Ok() const { return problems_.empty(); }
  /// Forgets the lines and the keys asked for.
  void Clear();

  /// Notes that a reader of `file` asked for the key path `path` ("spots[0].kind"): a value read,
  /// or, when `opened`, an object or list that a reader of its own reads further.
  void Asked(const std::string& file, const std::string& path, bool opened);
  /// Whether a reader of `file` asked for `path`.
  bool WasAsked(const std::string& file, const std::string& path) const;
  /// Warns, for `doc` (the contents of `file`), of every key at any depth that no reader asked
  /// for, and, when no reader took anything of it, of the whole file in one line instead.
  void WarnUnread(const std::string& file, const nlohmann::json& doc);

  /// Reports `doc` (the contents of `file`) when its readers asked it for keys of an object and
  /// its top level is no object, or holds none of those keys: every value would silently be its
  /// default. (A table that is no list is its reader's to name.)
  void CheckShape(const std::string& file, const nlohmann::json& doc);

  /// A reference a reader took: `file` at `path` names `name`, which must be what `need` says.
  struct Reference {
    std::string file, path, name;
    DataNeed need;
  };
  /// Notes a reference (DataReader::GetReference); EditorData::CheckReferences holds it to what it
  /// names.
  void Refers(Reference reference);
  const std::vector<Reference>& References() const { return references_; }

 private:
  std::vector<Reference> references_;
  std::vector<std::string> problems_, warnings_;
  std::set<std::string> seen_;
  std::map<std::string, std::map<std::string, bool>> asked_;  // file -> key path -> opened
};

class DataReader {
 public:
  /// Reads `j`, which came from `file`; problems go to `report`.
  DataReader(const nlohmann::json& j, std::string file, DataReport& report, std::string path = {})
      : j_(&j), file_(std::move(file)), path_(std::move(path)), report_(&report) {
    report_->Asked(file_, path_, true);
  }

  const nlohmann::json& Json() const { return *j_; }
  const std::string& FileName() const { return file_; }
  DataReport& report() const { return *report_; }
  /// Whether `key` is given (a test only: the key counts as read once a Get, Child or Member asks for it).
  bool Has(const char* key) const { return j_->is_object() && j_->contains(key); }
  /// The value at `key` as it stands, for a reader that takes it apart itself; null when missing.
  const nlohmann::json* Member(const char* key) const;

  /// Reads `key` into `out` when present, of the right kind and within `range` (when given);
  /// otherwise reports and keeps `out`.
  template <class T>
  bool Get(const char* key, T& out, bool required = true) const {
    return Read(key, out, nullptr, required);
  }
  template <class T>
  bool Get(const char* key, T& out, DataRange range, bool required = true) const {
    return Read(key, out, &range, required);
  }
  /// Like Get, without reporting a missing key.
  template <class T>
  bool GetOptional(const char* key, T& out) const {
    return Read(key, out, nullptr, false);
  }
  template <class T>
  bool GetOptional(const char* key, T& out, DataRange range) const {
    return Read(key, out, &range, false);
  }
  /// Reads an enumeration at `key` that must be one of `known` (its number); anything else is
  /// reported and `out` kept.
  template <class E, size_t N>
  bool GetKind(const char* key, E& out, const E (&known)[N], bool required = true) const {
    E read = out;
    if (!Read(key, read, nullptr, required)) return false;
    for (E k : known)
      if (k == read) {
        out = read;
        return true;
      }
    Report(key, "is " + std::to_string(static_cast<long long>(read)) + ", not a known kind");
    return false;
  }
  /// Reads a span written {"x": low, "y": high} at `key` (a range drawn from, a pair of ends):
  /// each end within `range`, and low not above high. Otherwise reported, and `out` kept whole.
  template <class P>
  bool GetSpan(const char* key, P& out, DataRange range, bool required = true) const {
    report_->Asked(file_, KeyPath(key), true);
    if (!Has(key)) {
      if (required) Report(key, "missing");
      return false;
    }
    DataReader c = Child(key);
    P read = out;
    if (!(c.Get("x", read.x, range) & c.Get("y", read.y, range))) return false;
    if (!c.Ordered({{"x", static_cast<double>(read.x)}, {"y", static_cast<double>(read.y)}})) return false;
    out = read;
    return true;
  }
  /// States that the numbers given for `values` (a key of this object and the value read for it)
  /// rise, equal ones allowed: a minimum, a start, a maximum. The first that lies below the one
  /// before it is reported ("is 6, below orthoMin 20"); returns whether they rise, so that the
  /// reader keeps its defaults for the lot when they do not.
  bool Ordered(std::initializer_list<std::pair<const char*, double>> values) const;
  /// A reader of the list at `key` when its number of rows lies in `minRows` to `maxRows`; one
  /// longer (a ceiling on what one row builds) or shorter (a list the game draws from has at
  /// least one row) is reported, and so is a value that is not a list: none then, and the reader
  /// keeps its default.
  std::optional<DataReader> List(const char* key, size_t minRows, size_t maxRows, bool required = true) const;
  /// Reads `key` as Get does and notes what it names as a reference that must be what `need` says
  /// (an enumeration names its number): the data check holds it to the thing it names.
  template <class T>
  bool GetReference(const char* key, T& out, DataNeed need, bool required = true) const {
    if (!Read(key, out, nullptr, required)) return false;
    Refers(key, NameOf(out), std::move(need));
    return true;
  }
  /// Notes that `key` names `name`, a reference that must be what `need` says (for a value the
  /// reader took itself).
  void Refers(const std::string& key, std::string name, DataNeed need) const;
  /// A reader of an object member (an empty object when missing, reported).
  DataReader Child(const char* key, bool required = true) const;
  /// A reader of an array element.
  DataReader At(size_t index) const;
  size_t Size() const { return j_->is_array() ? j_->size() : 0; }
  void Report(const std::string& key, const std::string& what) const;
  /// Reports `key` as an unknown key (a warning; nothing is read from it).
  void Unknown(const std::string& key) const;
  /// Warns once for every member of this object that no reader has asked for so far: called by
  /// a reader once it has read all it reads of the object.
  void WarnUnknownKeys() const;
  /// The key path of this reader ("corners", "[3].spots").
  const std::string& Path() const { return path_; }
  /// The key path of `key` in this object ("spots[0].kind").
  std::string KeyPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  /// Reads one value `v` into `out`: the error text when it cannot be taken (wrong kind, not
  /// finite, outside the type or `range`), none when read.
  template <class T>
  static std::optional<std::string> Value(const nlohmann::json& v, T& out, const DataRange* range = nullptr);

 private:
  template <class T>
  bool Read(const char* key, T& out, const DataRange* range, bool required) const {
    report_->Asked(file_, KeyPath(key), false);
    if (!j_->is_object() || !j_->contains(key)) {
      if (required) Report(key, "missing");
      return false;
    }
    if (auto error = Value((*j_)[key], out, range)) {
      ReportValue(key, *error);
      return false;
    }
    return true;
  }
  template <class T>
  static std::string NameOf(const T& v) {
    if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<long long>(v));
    else if constexpr (std::is_integral_v<T>) return std::to_string(v);
    else return std::string(v);
  }
  // Reports `error` of the value at `key`, an element's index ("[1] is ...") joined to the key.
  void ReportValue(std::string key, std::string error) const;
  static std::optional<std::string> Number(const nlohmann::json& v, double lo, double hi, bool whole,
                                           const DataRange* range, double& out);

  const nlohmann::json* j_;
  std::string file_;
  std::string path_;
  DataReport* report_;
};

namespace editor_data_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace editor_data_detail

template <class T>
std::optional<std::string> DataReader::Value(const nlohmann::json& v, T& out, const DataRange* range) {
  auto kind = [&](const char* want) {
    return std::optional<std::string>("has the wrong kind of value (" + std::string(v.type_name()) + ", not " + want +
                                      ")");
  };
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return kind("a flag");
    out = v.get<bool>();
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using N = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
    using I = typename N::type;
    if (!v.is_number_integer()) return kind("a whole number");
    double d = 0;
    if (auto e = Number(v, static_cast<double>(std::numeric_limits<I>::lowest()),
                        static_cast<double>(std::numeric_limits<I>::max()), true, range, d))
      return e;
    out = static_cast<T>(static_cast<I>(v.is_number_unsigned() ? static_cast<I>(v.get<uint64_t>())
                                                                : static_cast<I>(v.get<int64_t>())));
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) return kind("a number");
    double d = 0;
    if (auto e = Number(v, -static_cast<double>(std::numeric_limits<T>::max()),
                        static_cast<double>(std::numeric_limits<T>::max()), false, range, d))
      return e;
    out = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) return kind("a text");
    out = v.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
    constexpr size_t n = std::is_same_v<T, Vec2> ? 2 : 3;
    const char* shape = n == 2 ? "a point [x, y]" : "a point [x, y, z]";
    if (!v.is_array() || v.size() != n) return kind(shape);
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i)
      if (auto e = Value(v[i], c[i], range)) return "[" + std::to_string(i) + "] " + *e;
    if constexpr (n == 2) out = Vec2{c[0], c[1]};
    else out = Vec3{c[0], c[1], c[2]};
  } else if constexpr (std::is_same_v<T, Color>) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return kind("a colour [r, g, b] or [r, g, b, a]");
    bool bytes = true;
    for (const auto& c : v) bytes = bytes && c.is_number_integer();
    const DataRange span = bytes ? DataRange{0, 255} : DataRange{0, 1};
    float c[4] = {1, 1, 1, bytes ? 255.0f : 1.0f};
    for (size_t i = 0; i < v.size(); ++i)
      if (auto e = Value(v[i], c[i], &span)) return "[" + std::to_string(i) + "] " + *e;
    const float d = bytes ? 255.0f : 1.0f;  // as Color::Rgba8 divides
    out = Color{c[0] / d, c[1] / d, c[2] / d, c[3] / d};
  } else if constexpr (editor_data_detail::IsVector<T>::value) {
    if (!v.is_array()) return kind("a list");
    T read(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (auto e = Value(v[i], read[i], range)) return "[" + std::to_string(i) + "] " + *e;
    out = std::move(read);
  } else {
    try {
      out = v.get<T>();
    } catch (const std::exception& e) {
      return std::string("cannot be read: ") + e.what();
    }
  }
  return std::nullopt;
}

/// Reads a scene file's own "name" and "buildIndex" (data/scenes/<name>.json), which, when given,
/// must be the name and number the scene is registered under: each that disagrees is reported.
void ReadSceneIdentity(const DataReader& r, const std::string& name, int buildIndex);

/// One world's editor data: the data/ root it reads, and the report its readers write to.
class EditorData {
 public:
  explicit EditorData(std::string root = "data") : root_(std::move(root)) {}

  /// The root of editor data (set from the source tree or next to the executable).
  const std::string& Root() const { return root_; }
  void SetRoot(std::string dir);
  /// Finds data/: $ZH_DATA_DIR, then next to the executable, then the source tree.
  static std::string FindRoot(const std::string& executablePath);
  /// Parses data/<relative>; null (reported) when missing, not UTF-8 or not valid JSON. Parsed once: later
  /// calls return the same document and report nothing again.
  std::shared_ptr<const nlohmann::json> Find(const std::string& relative, bool required = true);
  /// The text of data/<relative> (a list of names, a script), none (reported) when missing or
  /// too large. Text that is not well-formed UTF-8 is reported with the byte and line where it
  /// breaks, and comes back repaired (each ill-formed part one U+FFFD). Read afresh at each call.
  std::optional<std::string> ReadText(const std::string& relative, bool required = true);
  /// A copy of what Find returns.
  std::optional<nlohmann::json> Load(const std::string& relative, bool required = true);
  /// Every .json file under the data root, relative paths, sorted.
  std::vector<std::string> ListFiles() const;
  /// What the readers of this world's data found wrong.
  DataReport& Report() { return report_; }
  /// A reader of `j` (from `file`) reporting here.
  DataReader Reader(const nlohmann::json& j, std::string file) { return DataReader(j, std::move(file), report_); }

  /// The result of `read(*this)` for `relative`, read once per world as `T`: a table's rows are
  /// read, and their problems reported, the first time any code asks for them.
  template <class T, class Read>
  const T& Table(const std::string& relative, Read read) {
    auto key = std::make_pair(std::type_index(typeid(T)), relative);
    auto it = tables_.find(key);
    if (it == tables_.end()) it = tables_.emplace(key, std::make_shared<T>(read(*this))).first;
    return *std::static_pointer_cast<const T>(it->second);
  }

  /// Registers a check run by --check-data (a module checks its tables and their references).
  /// A check registered again under the same name replaces the earlier one.
  void RegisterCheck(std::string name, std::function<void(EditorData&)> check);
  /// Reads every file afresh and runs every check; returns the problems found.
  DataReport CheckAll();
  /// How the check finds the things of `what` that references name: the kind of the thing named
  /// `name`, or none when there is no such thing (`missing` then says so: "is not registered").
  /// Registered again under the same `what`, it replaces the earlier one.
  using Referents = std::function<std::optional<std::string>(const std::string& name)>;
  void RegisterReferents(std::string what, Referents find, std::string missing = "which does not exist");
  /// Reports each reference noted so far (DataReport::Refers) that names nothing, or a thing of
  /// another kind than it needs, with its file, key, what it names and the kinds it needs. A
  /// reference to things nobody registered is left alone. CheckAll runs it after every check.
  void CheckReferences();
  /// DataReport::CheckShape for every file parsed so far. CheckAll runs it after every check.
  void CheckShapes();
  /// Warns of every key of every file that no reader asked for, and of each file no reader took
  /// anything of (DataReport::WarnUnread). Meant as the last check, after every reader has run.
  void WarnUnread();
  /// Forgets every parsed file and read table, so the next reads see the files as they are now.
  void Forget();

 private:
  // The bytes of data/<relative>; none when missing (reported when `required`) or too large
  // (reported). `reported` tells whether a line was written.
  std::optional<std::string> ReadBytes(const std::string& relative, bool required, bool& reported);
  // Whether `text` (of data/<relative>) is well-formed UTF-8; reports the byte and line where not.
  bool Utf8(const std::string& relative, const std::string& text);

  std::string root_;
  DataReport report_;
  std::vector<std::pair<std::string, std::function<void(EditorData&)>>> checks_;
  struct Finder {
    Referents find;
    std::string missing;
  };
  std::map<std::string, Finder> referents_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> files_;  // null: missing or unreadable
  std::set<std::string> missingReported_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> tables_;
};

}  // namespace engine
