#pragma once
// The diagnostic log: information, warning and error lines, sent to every attached sink.
// The default sink writes to stderr; tests attach a LogCapture to read what was logged. The log is
// shared by every world of the process; lines are written whole, one at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

/// What a line tells of, where a reader must tell it apart from its words: a stored copy found
/// damaged (unreadable, failing its check, out of range, moved aside) is told as StoreDamage, so
/// that a test of a start that must find nothing damaged asks the log, not a list of words.
enum class LogKind : uint8_t { Plain = 0, StoreDamage = 1 };

struct LogLine {
  LogLevel level;
  std::string text;
  LogKind kind = LogKind::Plain;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  /// Writes one line to every sink; lines below the stderr threshold are not printed there.
  static void Write(LogLevel level, std::string text, LogKind kind = LogKind::Plain);

  template <class... A>
  static void Debug(std::string_view fmt, const A&... a) { Write(LogLevel::Debug, Format(fmt, a...)); }
  template <class... A>
  static void Info(std::string_view fmt, const A&... a) { Write(LogLevel::Info, Format(fmt, a...)); }
  template <class... A>
  static void Warning(std::string_view fmt, const A&... a) { Write(LogLevel::Warning, Format(fmt, a...)); }
  /// A warning that a stored copy was found damaged (LogKind::StoreDamage).
  template <class... A>
  static void Damage(std::string_view fmt, const A&... a) {
    Write(LogLevel::Warning, Format(fmt, a...), LogKind::StoreDamage);
  }
  template <class... A>
  static void Error(std::string_view fmt, const A&... a) { Write(LogLevel::Error, Format(fmt, a...)); }

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  /// The lowest level printed to stderr (default Info; tests raise it to keep output short).
  static void SetStderrLevel(LogLevel level);
  static LogLevel StderrLevel();

  /// Worlds tell the log which of them runs on this thread; while more than one world lives, each
  /// line names the world of the thread that wrote it ("[world 3] ...").
  static void WorldMade();
  static void WorldGone();
  static void SetThreadWorld(uint32_t world);
};

/// Collects every line logged while it lives (RAII); for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// True when some line at `level` or above contains `text`.
  bool Contains(std::string_view text, LogLevel level = LogLevel::Debug) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace engine
