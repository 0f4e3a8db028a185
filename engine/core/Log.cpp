/*
 * Sends each log line first to stderr, if it reaches the threshold, and then to the attached sinks
 * in id order. The sinks and the threshold sit in one static state, which is touched only under
 * one process-wide lock. LogCapture is itself a sink, attached from its constructor to its
 * destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <atomic>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  LogLevel stderrLevel = LogLevel::Info;
};
LogState& State() {
  static LogState state;
  return state;
}
// Recursive, because Write holds it while the sinks run: a sink that logs, or adds or removes a
// sink, locks again on the same thread, where a plain mutex would deadlock.
std::recursive_mutex& Lock() {
  static std::recursive_mutex lock;
  return lock;
}
std::atomic<int> g_worlds{0};
thread_local uint32_t t_world = 0;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::WorldMade() { ++g_worlds; }
void Log::WorldGone() { --g_worlds; }
void Log::SetThreadWorld(uint32_t world) { t_world = world; }

void Log::Write(LogLevel level, std::string text, LogKind kind) {
  // World 0 means the thread belongs to no world. With two worlds alive, a thread of world 3
  // writes "[world 3] text"; with one, the text stays as it is.
  if (t_world != 0 && g_worlds.load(std::memory_order_relaxed) > 1)
    text = "[world " + std::to_string(t_world) + "] " + text;
  std::lock_guard<std::recursive_mutex> lock(Lock());
  LogState& s = State();
  if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  if (s.sinks.empty()) return;
  LogLine line{level, std::move(text), kind};
  // Copy: a sink may add or remove sinks.
  auto sinks = s.sinks;
  // Sinks added during this loop first see the next line.
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  LogState& s = State();
  // Ids count up from 1 and are not reused after a removal.
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  State().sinks.erase(id);
}
void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  State().stderrLevel = level;
}
LogLevel Log::StderrLevel() {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  return State().stderrLevel;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place and detach before it
  // dies.
  id_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const LogLine& l : lines_)
    if (l.level >= level && l.text.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  // Counts this exact level, whereas Contains takes it as a minimum.
  for (const LogLine& l : lines_) n += l.level == level;
  return n;
}

}  // namespace engine

#include "engine/core/Guard.h"

namespace engine::guard_detail {

void LogFault(const std::string& where, const char* what) {
  Log::Error("Exception in {}: {}", where, what ? what : "unknown exception");
}

}  // namespace engine::guard_detail
