#pragma once
// What a run tells whoever started it (the executable, a test driving a world): a request to quit
// with an exit code, and how a match went. The executable binds one in the project container; game
// code resolves it (`Resolve<engine::RunControl>()`) and never exits the process itself.
//
// A match reports three moments: it began (`BeginMatch`), a build phase was entered
// (`BuildPhaseEntered`, counted), and the end phase was entered with its result (`EndPhaseEntered`),
// which also takes the world's state hash and frame at that moment. The executable prints them as
// "match: win|loss|none seed=S phases=K frames=F hash=H" at exit.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Runtime;

enum class MatchResult { None, Win, Loss };

const char* MatchResultName(MatchResult result);

/// A match as reported so far.
struct MatchReport {
  bool begun = false;
  bool ended = false;           // the end phase was entered
  MatchResult result = MatchResult::None;
  int buildPhases = 0;          // build phases entered
  uint64_t frame = 0;           // the frame (counted from 0) on which the end phase was entered
  uint64_t hash = 0;            // the world's state hash on that frame
};

class RunControl {
 public:
  explicit RunControl(Runtime& runtime) : runtime_(runtime) {}
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  /// Asks the run to end after the current frame with this exit code. The first request holds;
  /// later ones are logged and ignored.
  void RequestQuit(int code = 0);
  bool QuitRequested() const { return quitCode_.has_value(); }
  /// The requested exit code, or none.
  std::optional<int> QuitCode() const { return quitCode_; }

  // ---- match runs ----
  /// A match started; a run that ends before its end phase reports "none".
  void BeginMatch();
  void BuildPhaseEntered();
  /// The end phase was entered with `result`; takes the state hash and frame now. Once per match
  /// (a second call is logged and ignored).
  void EndPhaseEntered(MatchResult result);
  const MatchReport& Match() const { return match_; }
  /// "match: win seed=S phases=K frames=F hash=H" (16 hex digits); for a match that has not ended,
  /// "none" with the frames run so far and the hash now.
  std::string MatchLine(uint64_t seed);

 private:
  Runtime& runtime_;
  std::optional<int> quitCode_;
  MatchReport match_;
};

/// A state hash as the executable prints it: 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace engine
