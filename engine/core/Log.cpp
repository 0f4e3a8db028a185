#include "engine/core/Log.h"

#include <cstdio>
#include <map>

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

void Log::Write(LogLevel level, std::string text) {
  LogState& s = State();
  if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  if (s.sinks.empty()) return;
  LogLine line{level, std::move(text)};
  // Copy: a sink may add or remove sinks.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
LogLevel Log::StderrLevel() { return State().stderrLevel; }

LogCapture::LogCapture() {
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
  for (const LogLine& l : lines_) n += l.level == level;
  return n;
}

}  // namespace engine
