#pragma once
// Timed input from a script: one JSON object a line, each applied in the Input stage of the frame
// it names (frames count from 0). engine/README.md lists the line kinds:
//   {"frame":N,"touch":{"id":i,"phase":"down|move|up","x":px,"y":px}}   screen pixels, bottom-left
//   {"frame":N,"key":"return","down":true}                              a key of engine::Key
//   {"frame":N,"text":"..."}                                            typed text (UTF-8)
//   {"frame":N,"click":"Root/Child/Name"}                               a click on a named object
//   {"frame":N,"quit":code}                                             end the run with this code
// Blank lines are skipped. Lines of one frame apply in file order; the lines need not be sorted.
//
// The script feeds the Input at the start of its Advance, so touches, keys and text count in that
// frame like events from a window. A click goes to the first active object at that path from a
// scene root (the active scene, then the kept one) through the `click` hook, which the owner routes
// into the UI event system as a tap on the object's centre; a click that finds no object, that the
// hook refuses (a touch there would not reach it) or that nothing takes is a fault of the script:
// Error() names its line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class Object;
class Runtime;

/// One line of a script.
struct ScriptEvent {
  enum class Kind { Touch, Key, Text, Click, Quit };
  int line = 0;          // in the text, from 1
  uint64_t frame = 0;    // counted from 0
  Kind kind = Kind::Touch;
  int touchId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Key key = Key::Return;
  bool down = false;
  std::string text;      // typed text, or the path of a click
  int quitCode = 0;
};

class InputScript {
 public:
  /// Takes the object a click line found; true when something took the tap, false when nothing
  /// did or (with the reason in `why`) a touch there would not reach it.
  using ClickHook = std::function<bool(Object&, std::string& why)>;
  /// Takes the code of a quit line.
  using QuitHook = std::function<void(int)>;

  InputScript() = default;
  ~InputScript();
  /// A move leaves both scripts detached.
  InputScript(InputScript&& other) noexcept { *this = std::move(other); }
  InputScript& operator=(InputScript&& other) noexcept;

  /// Reads a script; none with `error` ("line 3: ...") at the first bad line.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error);
  /// Reads a script file; none with `error` ("FILE: line 3: ...", or why the file cannot be read).
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  const std::vector<ScriptEvent>& Events() const { return events_; }

  /// Applies every line of a frame up to `frame` that has not been applied: touches, keys and
  /// text are fed to `input`; clicks look their object up in `runtime`'s scenes.
  void Feed(uint64_t frame, Input& input, Runtime& runtime);
  /// Feeds `input` on each frame of `runtime`, at the start of the input's Advance. Both must
  /// outlive this script, or Detach first.
  void Attach(Runtime& runtime, Input& input);
  void Detach();

  ClickHook click;
  QuitHook quit;

  /// The first line that could not be carried out ("line 4: no active object at Canvas/Nope"),
  /// empty while all went well.
  const std::string& Error() const { return error_; }
  /// Every line has been applied.
  bool Done() const { return next_ >= events_.size(); }

  /// The first active object at a path of names from a scene root, or null.
  static Object* FindActive(Runtime& runtime, std::string_view path);

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame, file order within a frame
  size_t next_ = 0;
  std::string error_;
  Input* input_ = nullptr;
};

}  // namespace engine
