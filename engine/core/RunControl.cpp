/*
 * Records a run's exit code and match report as they are announced, and formats the report on
 * request. Both the first quit code and the first result of a match stand.
 */
#include "engine/core/RunControl.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// The frame being run, counted from 0 (the runtime counts frames begun from 1).
uint64_t CurrentFrame(const Runtime& runtime) {
  uint64_t begun = runtime.time().frameCount;
  // Before any frame the count is 0, and subtracting would wrap to the largest uint64_t.
  return begun == 0 ? 0 : begun - 1;
}
}  // namespace

const char* MatchResultName(MatchResult result) {
  switch (result) {
    case MatchResult::Win: return "win";
    case MatchResult::Loss: return "loss";
    case MatchResult::None: break;
  }
  return "none";
}

std::string HashText(uint64_t hash) {
  // Sixteen digits plus the terminating null; 255 gives 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void RunControl::RequestQuit(int code) {
  if (quitCode_) {
    Log::Info("quit with {} asked again (with {}): ignored", *quitCode_, code);
    return;
  }
  quitCode_ = code;
}

void RunControl::BeginMatch() {
  // Clearing `ended` lets the next match record its own result.
  match_ = MatchReport{};
  match_.begun = true;
}

void RunControl::BuildPhaseEntered() { ++match_.buildPhases; }

void RunControl::EndPhaseEntered(MatchResult result) {
  if (match_.ended) {
    Log::Warning("the match's end phase was entered twice: the first result stays");
    return;
  }
  match_.begun = true;
  match_.ended = true;
  match_.result = result;
  match_.frame = CurrentFrame(runtime_);
  match_.hash = runtime_.StateHash();
}

std::string RunControl::MatchLine(uint64_t seed) {
  // Filling in a copy leaves the stored report open for a later EndPhaseEntered.
  MatchReport m = match_;
  if (!m.ended) {
    m.result = MatchResult::None;
    // A count, not an index: after three frames this gives 3, whereas a match ended during the
    // third reports 2.
    m.frame = runtime_.time().frameCount;
    m.hash = runtime_.StateHash();
  }
  return Format("match: {} seed={} phases={} frames={} hash={}", MatchResultName(m.result), seed, m.buildPhases,
                m.frame, HashText(m.hash));
}

}  // namespace engine
