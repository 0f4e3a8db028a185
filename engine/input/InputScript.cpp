/*
 * Turns a text of one JSON object per line into events sorted by frame, then plays them into an
 * Input as frames go by. Each line passes size, NUL and nesting checks before the JSON parser sees
 * it, then checks for duplicate keys and escaped NULs, and last the check of its fields; a failed
 * step yields a reason, an empty string means success. Attach installs a callback on the Input
 * that calls Feed, which advances the cursor next_ through the events. The click and quit hooks
 * have to be set before their lines come up, since Feed reads them at that moment.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

using nlohmann::json;

// A script is a file of a few MB at most; a line is read only when it is short and shallow enough,
// so no input can make the reader take much memory or time.
constexpr size_t kMaxScriptBytes = 4u << 20;
constexpr size_t kMaxLineBytes = 64u << 10;
// The deepest valid line, a touch, nests 2 levels. This cap also bounds the recursion of HoldsNul,
// which runs on the parsed line before its fields are checked.
constexpr int kMaxNesting = 8;

// How deeply the arrays and objects of a line nest (brackets inside strings do not count).
int Nesting(std::string_view line) {
  // `most` keeps the peak, so {"a":[1]} gives 2 though depth ends at 0. A stray closing bracket
  // can take depth below zero; the parser rejects such a line afterwards.
  int depth = 0, most = 0;
  bool inString = false, escaped = false;
  for (char c : line) {
    if (inString) {
      // The character after a backslash is skipped, so the quote in "a\"[" does not end the string
      // and its bracket is not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      most = std::max(most, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return most;
}

// Parses one line, noting the first key that an object of it names twice in `duplicate`.
json ParseLine(std::string_view line, std::string& duplicate) {
  // One list per open object, so a name may recur in different objects: "id" twice inside "touch"
  // is a duplicate, while "id" once at each of two levels is not.
  std::vector<std::vector<std::string>> keys;  // those of each object being read
  json::parser_callback_t note = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (event == json::parse_event_t::object_end) {
      if (!keys.empty()) keys.pop_back();
    } else if (event == json::parse_event_t::key && !keys.empty() && parsed.is_string()) {
      std::vector<std::string>& seen = keys.back();
      const std::string& key = parsed.get_ref<const std::string&>();
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
        // Reading goes on after a duplicate, and only the first one is kept for the message.
        // Without this note the parser would quietly let one of the two values win.
        if (duplicate.empty()) duplicate = key;
      } else {
        seen.push_back(key);
      }
    }
    // True keeps the value in the result; the callback only watches.
    return true;
  };
  // With exceptions off, bad JSON comes back as a discarded value, which Parse tests for.
  return json::parse(line, note, false);
}

// Why a line cannot be read as JSON at all, or empty.
std::string UnreadableLine(std::string_view line) {
  if (line.size() > kMaxLineBytes) return Format("longer than {} bytes", kMaxLineBytes);
  // The parser takes a NUL byte as the end of its input, so whatever followed it would be ignored.
  if (line.find('\0') != std::string_view::npos) return "holds a NUL byte";
  if (Nesting(line) > kMaxNesting) return Format("nested deeper than {} levels", kMaxNesting);
  return "";
}

// Key names as scripts spell them, in the order of engine::Key.
constexpr const char* kKeyNames[] = {"backspace", "delete", "return", "escape", "left", "right",
                                     "home",      "end",    "ctrl",   "shift",  "alt",   "n", "m"};
// This catches a missing or extra name, not a wrong order. ReadLine casts the index of a name
// straight to Key, so "return" at index 2 becomes the key with value 2.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::kCount));

std::string KeyList() {
  std::string s;
  for (const char* k : kKeyNames) {
    if (!s.empty()) s += ", ";
    s += k;
  }
  return s;
}

// A touch's coordinates lie within this many pixels of the origin: far past any screen, and
// exactly held by a float.
constexpr double kMaxPixels = 1e7;

// A touch coordinate read into `out`; the reason when it is not a number within the limit.
std::string Coordinate(const json& touch, const char* key, float& out) {
  auto it = touch.find(key);
  if (it == touch.end() || !it->is_number()) return "touch needs numbers \"x\" and \"y\"";
  double d = it->get<double>();
  // Written as a negated range test so that a NaN, which fails both comparisons, would be refused
  // as well.
  if (!(d >= -kMaxPixels && d <= kMaxPixels))
    return Format("touch \"{}\" needs a number of pixels from -10000000 to 10000000", key);
  out = static_cast<float>(d);
  return "";
}

// Whether a text of the line (a value or a key, at any depth) holds U+0000, written as "\u0000":
// refused as a NUL byte in the line is.
bool HoldsNul(const json& j) {
  if (j.is_string()) return j.get_ref<const std::string&>().find('\0') != std::string::npos;
  if (j.is_object()) {
    for (auto& [key, value] : j.items())
      if (key.find('\0') != std::string::npos || HoldsNul(value)) return true;
  } else if (j.is_array()) {
    for (const json& e : j)
      if (HoldsNul(e)) return true;
  }
  return false;
}

// One line read into `e`; the reason when it is not a line of the script.
std::string ReadLine(const json& j, ScriptEvent& e) {
  if (!j.is_object()) return "not a JSON object";
  auto frame = j.find("frame");
  // A frame written as 3.0 is a floating-point number to the parser and is refused. A value above
  // the int64_t range, such as 18446744073709551615, turns into -1 in the conversion and is
  // refused as negative.
  if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0)
    return "\"frame\" needs a whole number >= 0";
  e.frame = frame->get<uint64_t>();
  // In the order of ScriptEvent::Kind, because the index is cast to it below. A new kind needs its
  // name here, a higher loop bound and a case in the switch.
  static const char* kKinds[] = {"touch", "key", "text", "click", "quit"};
  int kinds = 0;
  for (int k = 0; k < 5; ++k)
    if (j.contains(kKinds[k])) {
      e.kind = static_cast<ScriptEvent::Kind>(k);
      ++kinds;
    }
  // With no kind present e.kind would still hold its default, Touch, and with two the later would
  // win. Past this check exactly one kind key exists, which the lookups by j[...] below rely on:
  // on a const object they need the key to be there.
  if (kinds != 1) return "needs exactly one of \"touch\", \"key\", \"text\", \"click\", \"quit\"";
  // "down" is accepted beside "key" only, so a text line with "down" is reported as having an
  // unknown key.
  for (auto& [key, value] : j.items())
    if (key != "frame" && key != kKinds[static_cast<int>(e.kind)] && !(e.kind == ScriptEvent::Kind::Key && key == "down"))
      return Format("unknown key \"{}\"", Shortened(key));

  switch (e.kind) {
    case ScriptEvent::Kind::Touch: {
      const json& t = j["touch"];
      if (!t.is_object()) return "\"touch\" needs an object with id, phase, x and y";
      for (auto& [key, value] : t.items())
        if (key != "id" && key != "phase" && key != "x" && key != "y")
          return Format("unknown touch key \"{}\"", Shortened(key));
      auto id = t.find("id");
      if (id == t.end() || !id->is_number_integer() || id->get<int64_t>() < 0 || id->get<int64_t>() > 1000)
        return "touch \"id\" needs a whole number from 0 to 1000";
      e.touchId = id->get<int>();
      auto phase = t.find("phase");
      // A missing phase or one that is not a string becomes empty and ends in the same message as
      // an unknown word.
      std::string p = phase != t.end() && phase->is_string() ? phase->get<std::string>() : "";
      if (p == "down") e.phase = TouchPhase::Began;
      else if (p == "move") e.phase = TouchPhase::Moved;
      else if (p == "up") e.phase = TouchPhase::Ended;
      else return "touch \"phase\" needs \"down\", \"move\" or \"up\"";
      if (std::string why = Coordinate(t, "x", e.position.x); !why.empty()) return why;
      return Coordinate(t, "y", e.position.y);
    }
    case ScriptEvent::Kind::Key: {
      const json& k = j["key"];
      auto name = k.is_string() ? k.get<std::string>() : "";
      auto it = std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](const char* n) { return name == n; });
      if (it == std::end(kKeyNames)) return "\"key\" needs one of " + KeyList();
      e.key = static_cast<Key>(it - std::begin(kKeyNames));
      auto down = j.find("down");
      if (down == j.end() || !down->is_boolean()) return "a key line needs \"down\": true or false";
      e.down = down->get<bool>();
      return "";
    }
    case ScriptEvent::Kind::Text:
      // An empty string is accepted here, unlike for a click, which needs a path.
      if (!j["text"].is_string()) return "\"text\" needs a string";
      e.text = j["text"].get<std::string>();
      return "";
    case ScriptEvent::Kind::Click:
      // The type test has to come first: get<std::string>() throws on a value that is not a
      // string.
      if (!j["click"].is_string() || j["click"].get<std::string>().empty())
        return "\"click\" needs a path such as \"Canvas/Button\"";
      e.text = j["click"].get<std::string>();
      return "";
    case ScriptEvent::Kind::Quit:
      if (!j["quit"].is_number_integer() || j["quit"].get<int64_t>() < 0 || j["quit"].get<int64_t>() > 255)
        return "\"quit\" needs an exit code from 0 to 255";
      e.quitCode = j["quit"].get<int>();
      return "";
  }
  return "";
}

// Follows the names in `rest` down from `o`; an empty `rest` means `o` itself is the target. Only
// the target is asked whether it is active. When siblings share a name each is tried in turn, so
// for "Panel/Button" a first Panel without an active Button does not hide a second one that has
// it.
Object* FindBelow(Object& o, std::string_view rest) {
  if (rest.empty()) return o.ActiveInHierarchy() ? &o : nullptr;
  size_t slash = rest.find('/');
  std::string_view head = rest.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  // A path ending in a slash names nothing. Without this test "Panel/" would leave an empty tail
  // and match Panel itself.
  if (slash != std::string_view::npos && tail.empty()) return nullptr;
  for (Transform* ch : o.transform().Children())
    if (ch->object().Name() == head)
      if (Object* found = FindBelow(ch->object(), tail)) return found;
  return nullptr;
}

}  // namespace

// The callback held by the Input points to this object, so it has to be removed before the object
// goes.
InputScript::~InputScript() { Detach(); }

// The installed callback captured the address of the script it was attached from, so it cannot
// follow a move: both sides detach first and the owner has to call Attach on the new one. The
// position moves along too, so lines already applied are not applied again. Assigning a script to
// itself changes nothing and leaves it attached.
InputScript& InputScript::operator=(InputScript&& other) noexcept {
  if (this == &other) return *this;
  Detach();
  other.Detach();
  events_ = std::move(other.events_);
  next_ = other.next_;
  error_ = std::move(other.error_);
  click = std::move(other.click);
  quit = std::move(other.quit);
  return *this;
}

// Walks the text line by line and gives up on the whole script at the first bad line. An empty
// text yields a script without events, which is Done at once.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    ++number;
    // Blank lines are skipped after being counted, so the numbers in messages match the file. The
    // '\r' covers blank lines that end in CRLF.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    ScriptEvent e;
    e.line = number;
    std::string why = UnreadableLine(line);
    if (why.empty()) {
      std::string duplicate;
      json j = ParseLine(line, duplicate);
      // Tested first, because a duplicate may have been noted in a line that then turned out to be
      // broken.
      if (j.is_discarded()) why = "not valid JSON";
      else if (!duplicate.empty()) why = Format("key \"{}\" given twice", Shortened(duplicate));
      else if (HoldsNul(j)) why = "holds an escaped NUL (\\u0000)";
      else why = ReadLine(j, e);
    }
    if (!why.empty()) {
      if (error) *error = Format("line {}: {}", number, why);
      return std::nullopt;
    }
    script.events_.push_back(std::move(e));
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  // Opened without blocking: a named pipe, a device or a folder is refused, never waited on or
  // read without end.
  std::string why;
  auto bytes = Files::ReadAll(path, kMaxScriptBytes, &why);
  if (!bytes) {
    if (error) *error = Shortened(path) + ": cannot be read: " + why;
    return std::nullopt;
  }
  // Parse copies what it keeps into the events, so the view of `bytes` need only last for this
  // call.
  auto script = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
  if (!script && error) *error = Shortened(path) + ": " + why;
  return script;
}

// Matches the first name against scene roots and leaves the rest to FindBelow:
// "Canvas/Panel/Button" looks for a root Canvas, then for "Panel/Button" below it. A root without
// a match does not end the search.
Object* InputScript::FindActive(Runtime& runtime, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (slash != std::string_view::npos && tail.empty()) return nullptr;
  for (Scene* scene : {runtime.ActiveScene(), &runtime.PersistentScene()}) {
    if (!scene) continue;
    for (Object* root : scene->RootObjects())
      if (root->Name() == head)
        if (Object* found = FindBelow(*root, tail)) return found;
  }
  return nullptr;
}

void InputScript::Feed(uint64_t frame, Input& input, Runtime& runtime) {
  // Catches up when frames were passed over: a call for frame 7 after one for frame 3 applies the
  // lines of 4 to 7. The cursor only moves forward, so an earlier frame number applies nothing.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::Touch: input.FeedTouch(e.touchId, e.phase, e.position); break;
      case ScriptEvent::Kind::Key: input.FeedKey(e.key, e.down); break;
      case ScriptEvent::Kind::Text: input.FeedText(e.text); break;
      case ScriptEvent::Kind::Quit:
        // Without a hook the line still counts as applied.
        if (quit) quit(e.quitCode);
        break;
      case ScriptEvent::Kind::Click: {
        Object* target = FindActive(runtime, e.text);
        if (!target) {
          // Only the first fault is kept, and the events after it are still applied.
          if (error_.empty()) error_ = Format("line {}: no active object at {}", e.line, Shortened(e.text));
        } else if (std::string why; !click || !click(*target, why)) {
          // `why` stays empty when no hook is set or when the hook gives no reason; that picks the
          // first message.
          if (error_.empty())
            error_ = why.empty() ? Format("line {}: nothing at {} takes a click", e.line, Shortened(e.text))
                                 : Format("line {}: {} cannot be pressed: {}", e.line, Shortened(e.text), why);
        }
        break;
      }
    }
  }
}

void InputScript::Attach(Runtime& runtime, Input& input) {
  Detach();
  input_ = &input;
  input.SetFeeder([this, &runtime, &input] {
    // The runtime counts frames begun from 1; scripts count them from 0.
    uint64_t begun = runtime.time().frameCount;
    Feed(begun == 0 ? 0 : begun - 1, input, runtime);
  });
}

// Calling this again does nothing, since input_ is then null.
void InputScript::Detach() {
  if (input_) input_->SetFeeder({});
  input_ = nullptr;
}

}  // namespace engine
